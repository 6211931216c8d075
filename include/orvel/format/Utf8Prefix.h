#pragma once
// The first bytes of a text, cut at a UTF-8 character boundary.
//
// utf8Prefix(text, maxBytes) gives at most maxBytes bytes of text, ending
// before a UTF-8 character that would not fit whole, so that a message quoting
// the start of a refused text stays valid UTF-8. A run of more than three
// continuation bytes is no character and is cut at maxBytes. Throws only on
// allocation.

#include <cstddef>
#include <string>

namespace orvel {

std::string utf8Prefix(const std::string& text, std::size_t maxBytes);

} // namespace orvel

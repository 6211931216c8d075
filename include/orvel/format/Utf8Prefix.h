#pragma once
// Texts quoted in messages, as valid UTF-8.
//
// A refused text may hold any bytes (a request is not checked for UTF-8), and a
// message that quoted them as they are would no longer be valid UTF-8. Both
// functions copy the whole valid characters of text (RFC 3629: no overlong
// form, no surrogate, nothing past U+10FFFF) and put U+FFFD, the replacement
// character (3 bytes), for each byte that begins no valid character: a lone
// lead byte, a stray continuation byte, a character cut by the end of the text.
// Throw only on allocation.

#include <cstddef>
#include <string>

namespace orvel {

/// The longest start of the valid form of text that holds at most maxBytes
/// bytes: it ends before a character (or a replacement) that would not fit
/// whole. A valid text of at most maxBytes bytes comes back unchanged.
std::string utf8Prefix(const std::string& text, std::size_t maxBytes);

/// The whole text in its valid form (utf8Prefix without a bound).
std::string utf8Valid(const std::string& text);

} // namespace orvel

#pragma once
// Texts of a file quoted in the reader's messages.
//
// A kernel may hold any bytes, and a message that quoted them as they are
// could be invalid UTF-8 and as long as the file. The reader stands alone
// (it depends on nothing else of the library), so it keeps this small quote
// of its own, with the same rule and mark as the library's messages.

#include <cstddef>
#include <string>
#include <string_view>

namespace orvel::ephemfile::internal {

/// The most bytes of a file's text that a message quotes.
constexpr std::size_t kQuotedBytes = 256;

/// text as a message quotes it: its whole valid UTF-8 characters (RFC 3629: no overlong form, no
/// surrogate, nothing past U+10FFFF), U+FFFD for each byte that begins none, at most kQuotedBytes bytes;
/// followed by "..." when the text did not fit whole.
std::string quotedText(std::string_view text);

} // namespace orvel::ephemfile::internal

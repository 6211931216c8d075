#pragma once
// Texts quoted in messages, as valid UTF-8.
//
// A refused text may hold any bytes (a request is not checked for UTF-8), and a
// message that quoted them as they are would no longer be valid UTF-8. These
// functions copy the whole valid characters of text (RFC 3629: no overlong
// form, no surrogate, nothing past U+10FFFF) and put U+FFFD, the replacement
// character (3 bytes), for each byte that begins no valid character: a lone
// lead byte, a stray continuation byte, a character cut by the end of the text.
// Throw only on allocation.

#include <cstddef>
#include <string>
#include <string_view>

namespace orvel {

/// The most bytes of a text of a request, a configuration or a data file that a message quotes: enough to
/// recognise it, small enough that a refused text of any length gives a message of a few hundred bytes.
constexpr std::size_t kQuotedTextBytes = 256;

/// The mark that follows a quoted text cut at its bound.
constexpr char kQuotedTextCut[] = "...";

/// The longest start of the valid form of text that holds at most maxBytes
/// bytes: it ends before a character (or a replacement) that would not fit
/// whole. A valid text of at most maxBytes bytes comes back unchanged. Reads
/// no more of text than it copies (and the character that does not fit).
std::string utf8Prefix(std::string_view text, std::size_t maxBytes);

/// The whole text in its valid form (utf8Prefix without a bound).
std::string utf8Valid(std::string_view text);

/// A text as messages quote it: its valid form when that holds at most maxBytes bytes, else its longest
/// valid start of at most maxBytes bytes followed by kQuotedTextCut ("...") to say that it is cut. At most
/// maxBytes + 3 bytes, whatever the length of text, of which it reads only what it quotes.
std::string utf8Quoted(std::string_view text, std::size_t maxBytes = kQuotedTextBytes);

} // namespace orvel

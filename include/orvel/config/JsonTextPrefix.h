#pragma once
// The start of the JSON text of a value, for messages that quote a value of a
// request or a configuration.
//
// A refused value may be of any size (an array of a million dates, an object of
// hundreds of megabytes given where a date is wanted); writing its whole text
// only to cut it would cost as much memory again. The value is first copied
// down to what can show in the first maxBytes bytes of its text, in a form the
// JSON library lays out the same way over those bytes, and only that copy is
// written.

#include <cstddef>
#include <string>

#include <json/value.h>
#include <json/writer.h>

#include "orvel/format/Utf8Prefix.h"

namespace orvel {

/// The JSON text that builder writes for value (Json::writeString) when it holds at most maxBytes bytes;
/// else its first maxBytes bytes followed by "..." (kQuotedTextCut). The library writes every character
/// outside ASCII as a \u escape (unless builder sets "emitUTF8"), so the text is valid UTF-8 whatever bytes
/// the value's strings hold. Comments held by the value are not written (the configuration reader keeps
/// none). Memory and time grow with maxBytes, not with the size of value.
std::string jsonTextPrefix(const Json::Value& value, const Json::StreamWriterBuilder& builder,
                           std::size_t maxBytes = kQuotedTextBytes);

} // namespace orvel

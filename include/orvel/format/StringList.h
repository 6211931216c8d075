#pragma once
// Lists of names for "Possible values" messages.
//
// buildStringFromVectorString({"a", "b"}) gives "[ 'a', 'b' ]"; an empty list
// gives "[  ]" (two blanks). buildStringFromKeysMap does the same with the keys
// of a map, in the map's (ascending) order. Neither throws but for allocation.

#include <map>
#include <string>
#include <vector>

namespace orvel {

std::string buildStringFromVectorString(const std::vector<std::string>& items);

template <typename T>
std::string buildStringFromKeysMap(const std::map<std::string, T>& map) {
    std::string text = "[ ";
    bool first = true;
    for (const auto& entry : map) {
        if (!first)
            text += ", ";
        first = false;
        text += '\'';
        text += entry.first;
        text += '\'';
    }
    return text + " ]";
}

} // namespace orvel

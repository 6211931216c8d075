#pragma once
// buildStringFromKeysMap: the list of accepted names quoted in error messages.
//
// Input: a map from names to anything. Output: "[ " followed by every key in
// the map's order (byte-wise lexicographic, so upper case before lower case),
// each between single quotes and separated by ", ", then " ]". An empty map
// gives "[  ]". Every name table of the library (units, frames, ...) builds
// its "Possible values : " text with it.

#include <map>
#include <string>

namespace orvel {

template <typename T> std::string buildStringFromKeysMap(const std::map<std::string, T>& m) {
    std::string s = "[ ";
    bool first = true;
    for (const auto& kv : m) {
        if (!first)
            s += ", ";
        first = false;
        s += '\'';
        s += kv.first;
        s += '\'';
    }
    s += " ]";
    return s;
}

} // namespace orvel

#pragma once
// buildStringFromKeysMap: the keys of a map, for the "Possible values" messages.
//
// Result: "[ ", each key in map order between single quotes, separated by
// ", ", then " ]". An empty map gives "[  ]" ("[ " directly followed by " ]").

#include <map>
#include <sstream>
#include <string>

namespace orvel {

template <class K, class T, class C, class A>
std::string buildStringFromKeysMap(const std::map<K, T, C, A>& map) {
    std::ostringstream out;
    out << "[ ";
    bool first = true;
    for (const auto& entry : map) {
        if (!first)
            out << ", ";
        out << '\'' << entry.first << '\'';
        first = false;
    }
    out << " ]";
    return out.str();
}

} // namespace orvel

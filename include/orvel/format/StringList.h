#pragma once
// Lists of names for "Possible values" messages.
//
// buildStringFromVectorString({"a", "b"}) gives "[ 'a', 'b' ]"; an empty list
// gives "[  ]" (two blanks). The same list made of the keys of a map is
// buildStringFromKeysMap of the units area. Throws only on allocation.

#include <string>
#include <vector>

namespace orvel {

std::string buildStringFromVectorString(const std::vector<std::string>& items);

} // namespace orvel

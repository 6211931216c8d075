/*
 * Joins strings into one list text with quotes and commas: a and b give [ 'a', 'b' ].
 */
#include "orvel/format/StringList.h"

namespace orvel {

std::string buildStringFromVectorString(const std::vector<std::string>& items) {
    std::string text = "[ ";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += '\'';
        text += items[i];
        text += '\'';
    }
    return text + " ]";
}

} // namespace orvel

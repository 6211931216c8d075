#include "orvel/engine/Factory.h"

#include <stdexcept>

namespace orvel {
namespace internal {

void throwUnknownKey(const std::string& context, const std::string& key, const std::string& keyList) {
    throw std::runtime_error(context + " '" + key + "'. Possible values : " + keyList);
}

} // namespace internal
} // namespace orvel

#include "orvel/engine/Factory.h"

#include "orvel/format/Utf8Prefix.h"

#include <stdexcept>

namespace orvel {
namespace internal {

void throwUnknownKey(const std::string& context, const std::string& key, const std::string& keyList) {
    // The key comes from a request or a configuration, which may hold any bytes, and any number of them.
    throw std::runtime_error(context + " '" + utf8Quoted(key) + "'. Possible values : " + keyList);
}

} // namespace internal
} // namespace orvel

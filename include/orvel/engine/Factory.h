#pragma once
// Factory: a keyed registry of creators.
//
// One std::map from key to creator, ordered by key. Serves the models
// (shared products), the data providers (unique products) and the library's
// other keyed creators. The first registration of a key wins; later ones are
// ignored.

#include <map>
#include <string>
#include <utility>

#include "orvel/units/BuildStringFromKeysMap.h"

namespace orvel {
namespace internal {

/// Throws std::runtime_error: context + " '" + key + "'. Possible values : " + keyList, the key quoted as
/// its short valid UTF-8 start (utf8Quoted).
[[noreturn]] void throwUnknownKey(const std::string& context, const std::string& key,
                                  const std::string& keyList);

} // namespace internal

template <class Product, class Creator, class Key> class Factory {
public:
    using CreatorMap = std::map<Key, Creator>;

    /// Adds (key, creator) unless the key is registered already; returns
    /// whether the creator was added.
    bool add(const Key& key, Creator creator) { return creators_.emplace(key, std::move(creator)).second; }

    bool contains(const Key& key) const { return creators_.count(key) != 0; }

    /// The creator of a key, or null when the key is not registered.
    const Creator* find(const Key& key) const {
        auto it = creators_.find(key);
        return it == creators_.end() ? nullptr : &it->second;
    }

    const CreatorMap& getCreators() const noexcept { return creators_; }

    /// Calls the creator of `key` with `args`. An unregistered key throws
    /// std::runtime_error: context, " '", key, "'. Possible values : " and the
    /// bracketed list of the registered keys in key order.
    template <class... Args>
    Product checkAndCreate(const std::string& context, const Key& key, Args&&... args) const {
        auto it = creators_.find(key);
        if (it == creators_.end())
            internal::throwUnknownKey(context, key, buildStringFromKeysMap(creators_));
        return it->second(std::forward<Args>(args)...);
    }

private:
    CreatorMap creators_;
};

} // namespace orvel

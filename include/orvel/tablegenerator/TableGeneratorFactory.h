#pragma once
// TableGeneratorFactory: the registry of the table keys of a request's outputs.
//
// Maps each table key ("type") to a creator of a new, independent output and
// keeps the keys in registration order (the order of the "Possible values"
// list of an unknown key). Look-ups are exact and case-sensitive. A key
// registered twice is listed twice and its first creator stays in force.
// The output reader builds one registry per output element; a registry is a
// plain local object, filled by its constructor and then only read.
//
// The keys registered are those whose table kinds exist, in the order of the
// full list of 82 keys of the system; later table kinds add theirs at their
// place in that order.

#include "orvel/tablegenerator/OutputBase.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvel::tablegenerator {

class TableGeneratorFactory {
public:
    using Creator = std::function<std::shared_ptr<OutputBase>()>;

    TableGeneratorFactory();

    /// Appends the key to the key list, and inserts the creator unless the key is there already.
    void checkIn(const std::string& key, Creator creator);
    /// The same with a creator that default-constructs T.
    template <class T> void checkIn(const char* key) {
        checkIn(key, [] { return std::shared_ptr<OutputBase>(std::make_shared<T>()); });
    }

    std::map<std::string, Creator> creators;
    std::vector<std::string> keys;
};

} // namespace orvel::tablegenerator

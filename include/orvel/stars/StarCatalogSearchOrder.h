#pragma once
// StarCatalogSearchOrder: the three search orders of the star catalogue
// provider, one list per kind of look-up, in this order: position, magnitude,
// name. Over strings it holds the catalogue keys as configured (mandatory keys
// "position", "magnitude", "name", each an array of strings); over catalogue
// pointers, the resolved catalogues. Within an order the last catalogue listed is
// asked first.
#include <string>
#include <vector>

namespace orvel {

class ConfigReader;

template <class T> struct StarCatalogSearchOrder {
    std::vector<T> position;
    std::vector<T> magnitude;
    std::vector<T> name;
};

/// Reads "position", "magnitude" and "name" (mandatory arrays of strings, in this order).
ConfigReader& operator>>(ConfigReader& reader, StarCatalogSearchOrder<std::string>& order);

} // namespace orvel

/*
 * Looks units up from identifier to name and from name to identifier, and gives the bounds of the
 * units that have a range. Both look-ups by name read constant tables that are built on first use
 * and never changed afterwards. Unknown input throws std::runtime_error, and the message for a bad
 * name lists the possible keys.
 */
#include "orvel/units/Unit.h"

#include "orvel/format/Utf8Prefix.h"
#include "orvel/units/BuildStringFromKeysMap.h"

#include <map>
#include <stdexcept>

namespace orvel {

namespace {

// The 35 named units, by name. Built on first use, so that static initialisers of other translation
// units may already call the look-ups.
const std::map<std::string, Unit::eUnit>& unitsByName() {
    static const std::map<std::string, Unit::eUnit> table = [] {
        std::map<std::string, Unit::eUnit> m;
        // Identifiers whose name is null are skipped; were two to share a name, emplace would keep
        // the lower one.
        for (Unit::eUnit id = Unit::firstId; id <= Unit::lastId; ++id)
            if (const char* n = internal::unitName(id))
                m.emplace(n, id);
        return m;
    }();
    return table;
}

// A closed list, smaller than the table of names: a unit that getUnitFromName accepts can still be
// refused by getRangeFromName.
const std::map<std::string, std::tuple<double, double>>& rangesByName() {
    static const std::map<std::string, std::tuple<double, double>> table = {
        {"Deg360", {0.0, 360.0}},    {"DMS360", {0.0, 360.0}},    {"DM360", {0.0, 360.0}},
        {"Deg180", {-180.0, 180.0}}, {"DMS180", {-180.0, 180.0}}, {"DM180", {-180.0, 180.0}},
        {"HMS24", {0.0, 24.0}},      {"HM24", {0.0, 24.0}},       {"Hour24", {0.0, 24.0}},
    };
    return table;
}

} // namespace

std::string Unit::getUnitFromId(eUnit id) {
    if (const char* n = internal::unitName(id))
        return n;
    throw std::runtime_error("In Unit::getUnitFromId : Unknown unit '" + std::to_string(id) + "'");
}

Unit::eUnit Unit::getUnitFromName(const std::string& name) {
    const auto& table = unitsByName();
    auto it = table.find(name);
    if (it == table.end())
        throw std::runtime_error("In Unit::getUnitFromName : Unknown unit '" + utf8Quoted(name) +
                                 "'. Possible values : " + buildStringFromKeysMap(table));
    return it->second;
}

template <typename T> std::tuple<T, T> Unit::getRangeFromName(const std::string& name) {
    const auto& table = rangesByName();
    auto it = table.find(name);
    if (it == table.end())
        throw std::runtime_error("Unit::getRangeFromName : Unknown unit '" + utf8Quoted(name) +
                                 "'. Possible values : " + buildStringFromKeysMap(table));
    return {static_cast<T>(std::get<0>(it->second)), static_cast<T>(std::get<1>(it->second))};
}

// The template is defined in a source file, so another T needs its own instantiation line here to
// link.
template std::tuple<double, double> Unit::getRangeFromName<double>(const std::string& name);

} // namespace orvel

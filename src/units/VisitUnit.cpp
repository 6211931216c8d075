#include "orvel/units/VisitUnit.h"

#include <stdexcept>
#include <string>

namespace orvel::internal {

void throwUnitNotInList(Unit::eUnit unit, const char* list) {
    if (unit < Unit::firstId || unit > Unit::lastId)
        throw std::runtime_error("Invalid unit identifier  " + std::to_string(unit));
    // getUnitFromId throws its own message for the identifiers that have no name.
    throw std::runtime_error("Unit " + Unit::getUnitFromId(unit) + " is not in the list " + list);
}

} // namespace orvel::internal

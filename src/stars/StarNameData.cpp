// The text form of a star's name record.

#include "orvel/stars/StarNameData.h"

#include <ostream>

namespace orvel {

std::ostream& operator<<(std::ostream& os, const StarNameData& star) {
    return os << star.name << "(" << star.bayer << "," << star.constellation << "," << star.bayerGreek << ","
              << star.flamsteed << "," << star.id << ")";
}

} // namespace orvel

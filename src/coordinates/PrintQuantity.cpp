// The single-value printer of static-unit quantities.

#include "orvel/coordinates/PrintQuantity.h"

#include <cstdio>
#include <ostream>

namespace orvel {

std::ostream& operator<<(std::ostream& os, const ScalarQuantity<double, Arcsecond>& q) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%23.16E", q.data());
    return os << "[ " << buf << " , " << Arcsecond::name << " ] ";
}

} // namespace orvel

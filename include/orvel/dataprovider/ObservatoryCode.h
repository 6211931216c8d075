#pragma once
// ObservatoryCode: an observing site named by its IAU/MPC observatory code
// ("000" Greenwich, "568" Mauna Kea, ...). The code is kept exactly as given:
// look-ups are exact and case-sensitive. Printed as "ObservatoryCode_" and
// the code. The observatory-code provider turns it into a geodetic position.

#include <ostream>
#include <string>
#include <utility>

namespace orvel {

struct ObservatoryCode {
    ObservatoryCode() = default;
    explicit ObservatoryCode(std::string value) : code(std::move(value)) {}

    std::string code;
};

inline bool operator==(const ObservatoryCode& a, const ObservatoryCode& b) {
    return a.code == b.code;
}
inline bool operator!=(const ObservatoryCode& a, const ObservatoryCode& b) {
    return !(a == b);
}
inline bool operator<(const ObservatoryCode& a, const ObservatoryCode& b) {
    return a.code < b.code;
}

inline std::ostream& operator<<(std::ostream& os, const ObservatoryCode& code) {
    return os << "ObservatoryCode_" << code.code;
}

} // namespace orvel

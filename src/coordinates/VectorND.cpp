/*
 * Prints a fixed-size vector as "[ a, b, c ]" using the stream's current number format, and
 * instantiates that printer for two and three doubles.
 */
#include "orvel/coordinates/VectorND.h"

#include <ostream>

namespace orvel {

template <typename T, std::size_t N> std::ostream& operator<<(std::ostream& os, const VectorND<T, N>& v) {
    os << "[ " << v[0];
    for (std::size_t i = 1; i < N; ++i)
        os << ", " << v[i];
    return os << " ]";
}

template std::ostream& operator<<(std::ostream&, const VectorND<double, 2>&);
template std::ostream& operator<<(std::ostream&, const VectorND<double, 3>&);

} // namespace orvel

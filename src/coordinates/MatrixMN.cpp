/*
 * Prints a matrix row by row between brackets, leaving each row's format to the row's own
 * operator, and instantiates this for 3x3 double matrices.
 */
#include "orvel/coordinates/MatrixMN.h"

#include <ostream>

namespace orvel {

template <typename T, std::size_t M, std::size_t N>
std::ostream& operator<<(std::ostream& os, const MatrixMN<T, M, N>& m) {
    os << "[ ";
    for (std::size_t i = 0; i < M; ++i) {
        if (i > 0)
            os << ", ";
        os << m.row(i);
    }
    return os << " ]";
}

template std::ostream& operator<<(std::ostream&, const MatrixMN<double, 3, 3>&);

} // namespace orvel

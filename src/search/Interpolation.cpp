/*
 * Chooses the run of n_ consecutive samples around an abscissa and passes it, with the matching
 * ordinates, to the interpolation algorithm of the derived class. The abscissas must be in
 * ascending order, because the run is located by binary search.
 */
#include "orvel/search/Interpolation.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "orvel/search/LagrangeInterpolationAlgorithm.h"

namespace orvel {

Interpolation::Interpolation(std::uint64_t n) : n_(n) {
    if (n == 0) {
        throw std::invalid_argument("An interpolation needs at least one point per window");
    }
}

double Interpolation::interpolate(const std::vector<double>& xs, const std::vector<double>& ys,
                                  double x) const {
    const auto [first, last] = search_indices(xs, x);
    // The window's offset in xs is reused in ys, so both vectors must run in parallel with one
    // ordinate per abscissa.
    return interpolate(first, last, ys.begin() + (first - xs.begin()), x);
}

template <class T> void Interpolation::checkDataSize(const std::vector<T>& xs) const {
    if (xs.size() < n_) {
        throw std::runtime_error("Data has less points than required for interpolation data > n_points: " +
                                 std::to_string(xs.size()) + " > " + std::to_string(n_));
    }
}

template <class T>
std::tuple<Interpolation::Iterator<T>, Interpolation::Iterator<T>>
Interpolation::search_indices(const std::vector<T>& xs, T x) const {
    // Must come first: with fewer than n_ samples, size - n_ below would wrap around.
    checkDataSize(xs);
    const std::uint64_t size = xs.size();
    const auto k = static_cast<std::uint64_t>(
        std::lower_bound(xs.begin(), xs.end(), x, [](const T& a, const T& b) { return a < b; }) - xs.begin());
    const std::uint64_t above = n_ / 2;
    const std::uint64_t below = n_ - above;
    std::uint64_t start;
    // k is the first sample not below x. With n_ = 4 and 10 samples, k = 5 gives samples 3 to 6; k
    // = 1 is held at start 0 and k = 9 at start 6. An odd n_ puts the extra sample below x.
    if (k < below) {
        start = 0;
    } else if (above <= size - k) {
        start = k - below;
    } else {
        start = size - n_;
    }
    const auto begin = xs.begin() + static_cast<std::ptrdiff_t>(start);
    return {begin, begin + static_cast<std::ptrdiff_t>(n_)};
}

#define ORVEL_SEARCH_INTERPOLATION_MEMBERS(T)                                                                \
    template void Interpolation::checkDataSize(const std::vector<T>&) const;                                 \
    template std::tuple<Interpolation::Iterator<T>, Interpolation::Iterator<T>>                              \
    Interpolation::search_indices(const std::vector<T>&, T) const;
ORVEL_SEARCH_FOR_EACH_ABSCISSA(ORVEL_SEARCH_INTERPOLATION_MEMBERS)
#undef ORVEL_SEARCH_INTERPOLATION_MEMBERS

} // namespace orvel

/*
 * Evaluates at x the polynomial through a set of samples by Neville's scheme, without forming its
 * coefficients. Small overloads turn abscissa differences and ordinates into plain doubles, so one
 * template serves Julian dates and numbers alike, and the result is converted back to the
 * ordinate's type at the end.
 */
#include "orvel/search/LagrangeInterpolationAlgorithm.h"

#include <cmath>

namespace orvel {

namespace {

// a - b in the abscissa's unit: days for Julian days, formed part by part.
double difference(double a, double b) {
    return a - b;
}
template <class S> double difference(const JulianDay<S>& a, const JulianDay<S>& b) {
    return (a - b).data();
}

double number(double y) {
    return y;
}
double number(const Interpolation::Seconds& y) {
    return y.data();
}

template <class Y> Y fromNumber(double v) {
    if constexpr (std::is_same_v<Y, double>) {
        return v;
    } else {
        return Y(v);
    }
}

} // namespace

// C and D hold the corrections that raise the order of the partial polynomials by one. The sum
// starts at the sample nearest to x and adds one correction per order. The abscissas must be
// distinct, since their differences are divisors.
template <class X, class Y>
Y LagrangeInterpolationAlgorithm::interpolate(Interpolation::Iterator<X> first,
                                              Interpolation::Iterator<X> last,
                                              Interpolation::Iterator<Y> yfirst, X x) {
    const auto m = static_cast<std::size_t>(last - first);
    std::vector<double> dx(m); // x_i - x
    std::vector<double> C(m);
    std::vector<double> D(m);
    std::size_t s = 0;
    double best = 0;
    for (std::size_t i = 0; i < m; ++i) {
        dx[i] = difference(first[static_cast<std::ptrdiff_t>(i)], x);
        C[i] = D[i] = number(yfirst[static_cast<std::ptrdiff_t>(i)]);
        const double distance = std::fabs(dx[i]);
        if (i == 0 || distance < best) {
            s = i;
            best = distance;
        }
    }
    // An empty range gives NaN, and leaves before C[s] would read an empty vector.
    if (m == 0) {
        return fromNumber<Y>(std::nan(""));
    }
    double y = C[s];
    for (std::size_t c = 1; c < m; ++c) {
        // Ascending i allows the update in place: C[i + 1] still holds the previous order when it
        // is read.
        for (std::size_t i = 0; i + c < m; ++i) {
            const double ho = dx[i];
            const double hp = dx[i + c];
            const double w = C[i + 1] - D[i];
            // The x in both terms cancels, leaving the difference of abscissas i and i + c.
            const double den = w / (ho - hp);
            D[i] = hp * den;
            C[i] = ho * den;
        }
        // Picks the correction that keeps the path centred on x. For samples (0, 10) and (1, 20)
        // at x = 0.25, s = 0, y starts at 10 and C[0] = 2.5 gives 12.5. At x = 0.75, s = 1, y
        // starts at 20 and D[0] = -2.5 gives 17.5. With s = 0 the first branch is taken, so s - 1
        // cannot wrap.
        if (2 * s < m - c) {
            y += C[s];
        } else {
            y += D[s - 1];
            --s;
        }
    }
    return fromNumber<Y>(y);
}

template Interpolation::Seconds
    LagrangeInterpolationAlgorithm::interpolate<JulianDay<TT>, Interpolation::Seconds>(
        Interpolation::Iterator<JulianDay<TT>>, Interpolation::Iterator<JulianDay<TT>>,
        Interpolation::Iterator<Interpolation::Seconds>, JulianDay<TT>);
template Interpolation::Seconds
    LagrangeInterpolationAlgorithm::interpolate<JulianDay<UT1>, Interpolation::Seconds>(
        Interpolation::Iterator<JulianDay<UT1>>, Interpolation::Iterator<JulianDay<UT1>>,
        Interpolation::Iterator<Interpolation::Seconds>, JulianDay<UT1>);
template double LagrangeInterpolationAlgorithm::interpolate<JulianDay<TT>, double>(
    Interpolation::Iterator<JulianDay<TT>>, Interpolation::Iterator<JulianDay<TT>>,
    Interpolation::Iterator<double>, JulianDay<TT>);
template double LagrangeInterpolationAlgorithm::interpolate<JulianDay<UT1>, double>(
    Interpolation::Iterator<JulianDay<UT1>>, Interpolation::Iterator<JulianDay<UT1>>,
    Interpolation::Iterator<double>, JulianDay<UT1>);
template double LagrangeInterpolationAlgorithm::interpolate<double, double>(Interpolation::Iterator<double>,
                                                                            Interpolation::Iterator<double>,
                                                                            Interpolation::Iterator<double>,
                                                                            double);

} // namespace orvel

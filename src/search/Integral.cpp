/*
 * Integrates a function over an interval with a composite Newton-Cotes rule. The base class walks
 * the panels and samples the function, while the derived class supplies the weighted sum of one
 * panel and the factor on the step, here those of Simpson's rule.
 */
#include "orvel/search/Integral.h"

#include <stdexcept>

namespace orvel {

template <typename T, std::uint64_t Degree>
IntegralNewtonCotes<T, Degree>::IntegralNewtonCotes(std::int32_t panels)
    : N_(panels), g_(static_cast<std::int32_t>(Degree)), M_(0) {
    if (panels < 1) {
        throw std::invalid_argument("IntegralNewtonCotes: the number of panels should be at least 1");
    }
    M_ = N_ * g_;
}

template <typename T, std::uint64_t Degree>
T IntegralNewtonCotes<T, Degree>::integrateFunction(const std::function<T(T)>& f, T a, T b) const {
    const T h = (b - a) / M_;
    T f0 = f(a);
    T sum = 0;
    // Neighbouring panels share an end value through f0: two panels over 0 to 4 have h = 1 and
    // need f at 0, 1, 2, 3 and 4, five calls instead of six.
    for (std::int32_t i = 0; i < N_; ++i) {
        const T f1 = f(a + (g_ * i + 1) * h);
        const T f2 = f(a + g_ * (i + 1) * h);
        sum = sum + this->computeIntervalIntegral({f0, f1, f2});
        f0 = f2;
    }
    return (h * this->getStepSizeFactor()) * sum;
}

template <typename T>
double IntegralSimpson<T>::computeIntervalIntegral(const std::array<double, 3>& f) const {
    return 4 * f[1] + f[0] + f[2];
}

template <typename T> double IntegralSimpson<T>::getStepSizeFactor() const {
    return 1.0 / 3.0;
}

template class IntegralNewtonCotes<double, 2>;
template class IntegralSimpson<double>;

} // namespace orvel

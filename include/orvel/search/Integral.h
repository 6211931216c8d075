#pragma once
// Composite Newton-Cotes quadrature of a function of one variable.
//
// Integral is the abstract interface; IntegralChild<T> forwards integrate
// to T::integrateFunction; IntegralNewtonCotes<T, Degree> is the composite
// rule over N panels of Degree subintervals each; IntegralSimpson<T> is the
// rule of degree 2. No adaptivity and no error estimate: the number of panels
// is fixed by the object. The objects hold no state that a call changes, so
// one may serve several threads at once.

#include <array>
#include <cstdint>
#include <functional>

namespace orvel {

class Integral {
public:
    virtual ~Integral() = default;
    /// The integral of f over [a, b] (negated for b < a).
    virtual double integrate(const std::function<double(double)>& f, double a, double b) const = 0;
    /// The weighted sum of one panel from f at its start, middle and end.
    virtual double computeIntervalIntegral(const std::array<double, 3>& f) const = 0;
    /// The factor applied to h times the sum of the panels.
    virtual double getStepSizeFactor() const = 0;
};

template <class T> class IntegralChild : public Integral {
public:
    double integrate(const std::function<double(double)>& f, double a, double b) const override {
        return static_cast<const T*>(this)->integrateFunction(f, a, b);
    }
};

/// Composite rule: h = (b - a) / M with M = N * Degree subintervals;
/// f is evaluated 2N + 1 times (for Degree 2), every abscissa formed from a
/// and its multiple of h, the end value of a panel reused as the start of the
/// next; the result is (h * getStepSizeFactor()) * sum of the panel sums.
/// Throws std::invalid_argument for fewer than 1 panel.
template <typename T, std::uint64_t Degree>
class IntegralNewtonCotes : public IntegralChild<IntegralNewtonCotes<T, Degree>> {
public:
    explicit IntegralNewtonCotes(std::int32_t panels);

    T integrateFunction(const std::function<T(T)>& f, T a, T b) const;

    std::int32_t getPanels() const { return N_; }

protected:
    std::int32_t N_;
    std::int32_t g_;
    std::int32_t M_;
};

/// Simpson's rule: a panel sums 4 f1 + f0 + f2, the factor is 1/3.
template <typename T> class IntegralSimpson : public IntegralNewtonCotes<T, 2> {
public:
    explicit IntegralSimpson(std::int32_t panels) : IntegralNewtonCotes<T, 2>(panels) {}
    double computeIntervalIntegral(const std::array<double, 3>& f) const override;
    double getStepSizeFactor() const override;
};

extern template class IntegralNewtonCotes<double, 2>;
extern template class IntegralSimpson<double>;

} // namespace orvel

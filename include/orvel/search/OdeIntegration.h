#pragma once
// Integrators of systems of ordinary differential equations y' = f(x, y).
//
// Two levels: the abstract OdeIntegration with one virtual integrate, and
// OdeIntegrationChild<T> that forwards it to the concrete integrator's
// member template integrateFunction<double>. The integrators hold no state:
// every setting comes with the call, so one object serves any number of
// integrations, on any number of threads at once.

#include <cstdint>
#include <functional>
#include <vector>

namespace orvel {

/// The derivative function: writes the n derivatives dy of the state y at x.
/// dy comes already sized to n and must not be resized.
template <typename T>
using OdeFunctionT = std::function<void(std::uint64_t n, T x, const std::vector<T>& y, std::vector<T>& dy)>;
using OdeFunction = OdeFunctionT<double>;

class OdeIntegration {
public:
    virtual ~OdeIntegration() = default;

    /// Integrates from x; the meaning of work, h and settings is the
    /// integrator's own (see OdeDopri8 and OdeBulirsch1966). Results come back
    /// through y, x and h; failures are exceptions.
    virtual void integrate(const OdeFunction& f, std::uint64_t n, std::vector<double>& y, double& x,
                           std::vector<double>& work, double& h, std::vector<double>& settings) const = 0;
};

template <class T> class OdeIntegrationChild : public OdeIntegration {
public:
    void integrate(const OdeFunction& f, std::uint64_t n, std::vector<double>& y, double& x,
                   std::vector<double>& work, double& h, std::vector<double>& settings) const override {
        static_cast<const T*>(this)->template integrateFunction<double>(f, n, y, x, work, h, settings);
    }
};

} // namespace orvel

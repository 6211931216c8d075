/*
 * Pairs contact events with functions of the date whose zeros a window search can look for. Each
 * function fetches the plane's elements for its date through one shared memo and reduces them to a
 * single number with one of five formulas. The two events of a pair, such as P1 and P4, get the
 * same formula, so only the window searched tells them apart.
 */
#include "ContactWindowSearch.h"

#include <cmath>
#include <memory>

namespace orvel::internal {

using BesselianElements = BesselPlaneEclipse::BesselianElements;
using AuxiliaryElements = BesselPlaneEclipse::AuxiliaryElements;

std::vector<ContactItem<double>> fundamentalPlaneContactItems(const BesselPlaneEclipse& plane,
                                                              bool innerPenumbra) {
    using Set = std::pair<BesselianElements, AuxiliaryElements>;
    const auto memo = std::make_shared<SharedSamples<Set>>();
    // The memo is captured by value, so the returned functions keep it alive after this call ends;
    // the plane is held by reference only.
    const auto of = [&plane, memo](double (*f)(const BesselianElements&, const AuxiliaryElements&)) {
        return [&plane, memo, f](JulianDay<TT> date) {
            const Set set = memo->get(date, [&plane, date] {
                return plane.computeElements(date, BesselPlaneEclipse::SiderealTime::Skipped);
            });
            return f(set.first, set.second);
        };
    };
    const auto penumbraOuter = [](const BesselianElements& b, const AuxiliaryElements& a) {
        return BesselPlaneEclipse::evalDiscrimantContact(b, a, b.l1);
    };
    const auto penumbraInner = [](const BesselianElements& b, const AuxiliaryElements& a) {
        return BesselPlaneEclipse::evalDiscrimantContact(b, a, -b.l1);
    };
    // Taking the absolute value gives the outer contact the positive radius and the inner one the
    // negative radius, whichever sign l2 has.
    const auto umbraOuter = [](const BesselianElements& b, const AuxiliaryElements& a) {
        return BesselPlaneEclipse::evalDiscrimantContact(b, a, std::abs(b.l2));
    };
    const auto umbraInner = [](const BesselianElements& b, const AuxiliaryElements& a) {
        return BesselPlaneEclipse::evalDiscrimantContact(b, a, -std::abs(b.l2));
    };
    // Dividing y by rho1 turns the flattened outline into a unit circle: negative inside, zero on
    // it. With x = 0.6 and eta1 = 0.5 the value is -0.39; with eta1 = 0.8 it is 0.
    const auto axis = [](const BesselianElements& b, const AuxiliaryElements& a) {
        const double eta1 = b.y / a.rho1;
        return b.x * b.x + eta1 * eta1 - 1.0;
    };
    std::vector<ContactItem<double>> items{{EclipseEvent::P1, of(penumbraOuter)},
                                           {EclipseEvent::P4, of(penumbraOuter)}};
    if (innerPenumbra) {
        items.push_back({EclipseEvent::P2, of(penumbraInner)});
        items.push_back({EclipseEvent::P3, of(penumbraInner)});
    }
    items.push_back({EclipseEvent::U1, of(umbraOuter)});
    items.push_back({EclipseEvent::U4, of(umbraOuter)});
    items.push_back({EclipseEvent::U2, of(umbraInner)});
    items.push_back({EclipseEvent::U3, of(umbraInner)});
    items.push_back({EclipseEvent::C1, of(axis)});
    items.push_back({EclipseEvent::C2, of(axis)});
    return items;
}

} // namespace orvel::internal

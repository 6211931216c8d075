#pragma once
// The fixture of the line search tests on real solar eclipses: the eclipse
// of a given day, found once per test executable, and its line search.

#include <map>
#include <stdexcept>

#include "SolarEclipseTestUtils.h"
#include "orvel/astro/solareclipse/EclipseLineSearch.h"
#include "orvel/coordinates/CelestiodeticConversion.h"

namespace orvel::test {

class EclipseLineSuite : public SolarEclipseSuite {
protected:
    /// The eclipse whose greatest eclipse falls on the Julian day jd (TT, noon-based), cached.
    static const SolarEclipseGlobal& eclipseOn(double jd) {
        static std::map<double, SolarEclipseGlobal> cache;
        auto it = cache.find(jd);
        if (it == cache.end()) {
            const auto found =
                engine->getSolarEclipse(JulianDay<TT>(jd - 1.0, 0.0), JulianDay<TT>(jd + 1.0, 0.0),
                                        makeCelestiodeticFramePropertyWGS84(),
                                        ScalarQuantity<double, Second>(0.1), Frame(TrueOfDate{}), models());
            if (found.size() != 1)
                throw std::runtime_error("not one eclipse near the date");
            it = cache.emplace(jd, found.front()).first;
        }
        return it->second;
    }
    /// The line search of `e` on the WGS84 ellipsoid, true of date, with a step of `stepRad` (1 deg).
    static EclipseLineSearch<SolarEclipseSearch> lineSearch(const SolarEclipseGlobal& e,
                                                            double stepRad = 3.14159265358979323846 / 180.0) {
        return createInstanceSolarEclipseLineSearch(*engine, e, ScalarQuantity<double, Radian>(stepRad),
                                                    makeCelestiodeticFramePropertyWGS84(),
                                                    Frame(TrueOfDate{}), models());
    }
};

} // namespace orvel::test

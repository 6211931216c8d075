// The equation of time from the apparent sidereal time and the Sun's apparent right ascension.
#include "orvel/positions/EquationOfTime.h"

#include <cmath>
#include <stdexcept>

#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/units/AngleMath.h"

namespace orvel {

ScalarQuantity<double, Radian> EquationOfTimeHughes1989::computeModel(JulianDay<TT> date, Observer observer,
                                                                      Orvel& orvel,
                                                                      const AppliedModel& models) const {
    constexpr double kPi = 3.141592653589793;
    const OrientationBodyEarth& earth = models.getSafeOrientationBodyEarth();
    const JulianDay<UT1> dateUT1 = toJulianDay(date, UT1{}, models);
    const double gast_rad = earth.computeGreenwichApparentSiderealTime(dateUT1, date);
    if (!models.properDirection)
        throw std::runtime_error("A Light Aberration model is required for the equation of time.");
    PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> sun;
    orvel.getPos(date, Place(NaifIdBody(10)), Observer(observer.place, TrueOfDate{}), models, sun);
    // Fraction of the UT1 day since 0 h, x - floor(x) with x = jd1 + jd2 - 0.5; the whole days of the
    // first part are dropped before the second is added, so no bit of the second part is lost.
    const double first = dateUT1.date1() - 0.5;
    const double x = (first - std::floor(first)) + dateUT1.date2();
    const double fraction = x - std::floor(x);
    return wrapToPi(ScalarQuantity<double, Radian>((2.0 * kPi * fraction - kPi) - (gast_rad - sun.lon())));
}

} // namespace orvel

// The equatorial horizontal parallax of a body: the Earth's equatorial radius
// seen from the body.
#include "orvel/coordinates/Frame.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"

namespace orvel {

ScalarQuantity<double, Radian> Orvel::getEquatorialHorizontalParallax(JulianDay<TT> date, const Place& place,
                                                                      const AppliedModel& models) {
    return getAppAngularRadius(date, Place(NaifIdBody(399)), Observer(place, Frame(BCRF{})), Axis::Equatorial,
                               models);
}

} // namespace orvel

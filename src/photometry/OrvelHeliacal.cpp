// The engine's entry to the heliacal rising and setting model in force.
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"

namespace orvel {

HeliacalEvents Orvel::getHeliacalRiseSet(JulianDay<TT> t0, JulianDay<TT> t1, const Place& target,
                                         Observer observer, Orvel& engine,
                                         ScalarQuantity<double, Second> accuracy,
                                         const AppliedModel& models) const {
    return models.getSafeHeliacalRiseSet().getHeliacalRiseSet(t0, t1, target, observer, engine, accuracy,
                                                              models);
}

} // namespace orvel

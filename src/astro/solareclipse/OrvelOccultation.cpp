// The facades of the occultation search over the whole receiving body.
#include "orvel/astro/solareclipse/OccultationSearch.h"
#include "orvel/engine/Orvel.h"
#include "orvel/positions/OccultationModel.h"
#include "positions/SeenFromItself.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace orvel {

namespace {

/// The Moon given as body 301 stands for the point of the Occultation model (its centre of mass or of
/// figure); any other occulting place is kept.
OccultationSearch createOccultationSearch(Orvel& engine, const Place& occulted, const Place& occulting,
                                          const CelestiodeticFrameProperty& receiving, const Frame& frame,
                                          const AppliedModel& models) {
    const bool moon =
        !occulting.isStar() && !occulting.isPosNotAtCenter() && occulting.getNaifIdBody() == NaifIdBody(301);
    const Place used = moon ? models.getSafeOccultation().getCenterOfMoon() : occulting;
    return OccultationSearch(engine, occulted, used, receiving, frame, models);
}

constexpr double kDefaultStep_days = 3.5;
constexpr double kSatelliteStep_days = 0.05;

} // namespace

ScalarQuantity<double, Day> Orvel::getOccultationDefaultInitialStep(const Place& occulted,
                                                                    const Place& occulting) const {
    if (!occulted.isStar() && isSatellite(occulted.getNaifIdBody()))
        return ScalarQuantity<double, Day>(kSatelliteStep_days);
    const NaifIdBody body = occulting.getNaifIdBody();
    if (isSatellite(body) && body != NaifIdBody(301))
        return ScalarQuantity<double, Day>(kSatelliteStep_days);
    return ScalarQuantity<double, Day>(kDefaultStep_days);
}

std::vector<OccultationSearchRow<OccultationEventData>>
Orvel::searchOccultation(JulianDay<TT> t0, JulianDay<TT> t1, const Place& occulted, const Place& occulting,
                         const CelestiodeticFrameProperty& receiving, ScalarQuantity<double, Day> step,
                         ScalarQuantity<double, Second> precision, Frame frame, const AppliedModel& models,
                         const std::optional<std::vector<EclipseEvent>>& described) {
    const AppliedModel airless = models.selectAirlessModels();
    return createOccultationSearch(*this, occulted, occulting, receiving, frame, airless)
        .search(t0, t1, step, precision, described);
}

namespace {

/// The rows of a search as records: the first entry of each kind of event kept, in the search's order.
template <class T, class Data>
std::vector<Occultation<T, Data>> toOccultations(std::vector<OccultationSearchRow<Data>> rows) {
    std::vector<Occultation<T, Data>> result;
    for (auto& row : rows) {
        Occultation<T, Data> o;
        o.type = std::get<0>(row);
        for (auto& [event, date, data] : std::get<1>(row))
            o.events.emplace(event, std::make_tuple(date, std::move(data)));
        o.durations = std::get<2>(row);
        o.physicalData = std::get<3>(row);
        result.push_back(std::move(o));
    }
    return result;
}

/// The ellipsoid of the observer's position (an observatory code is looked up): its body receives the
/// shadow. Throws "The observer should have a celestiodetic position" for any other place.
CelestiodeticFrameProperty ellipsoidOf(const Orvel& engine, const Observer& observer) {
    Place::Celestiodetic site;
    observer.place.getPosCelestiodetic(engine.dataManager, site);
    return site.frameProperty;
}

/// A body before itself (or before its planet's barycentre) is no occultation: its elongation from itself
/// is zero at every date, and the search would quietly find nothing. Throws "The body '<id>' cannot occult
/// itself".
void refuseOccultingItself(const Place& occulted, const Place& occulting) {
    const NaifIdBody* first = std::get_if<NaifIdBody>(&occulted.value);
    const NaifIdBody* second = std::get_if<NaifIdBody>(&occulting.value);
    const bool onePoint = first && second && internal::isOnePoint(*first, *second);
    if ((occulted == occulting && !occulted.isStar()) || onePoint)
        throw std::runtime_error("The body '" +
                                 std::to_string(static_cast<std::int32_t>(occulting.getNaifIdBody())) +
                                 "' cannot occult itself");
}

/// Neither body of an occultation can be the body that receives the shadow, the observer's: a body has
/// no direction from its own surface.
void refuseOccultationOfItself(const Place& occulted, const Place& occulting, const Observer& observer) {
    refuseOccultingItself(occulted, occulting);
    internal::refuseSeenFromItself(occulted, observer, "occultations");
    internal::refuseSeenFromItself(occulting, observer, "occultations");
}

} // namespace

template <class T>
std::vector<Occultation<T, OccultationEventData>>
Orvel::getOccultation(T t0, T t1, const Place& occulted, const Place& occulting,
                      const CelestiodeticFrameProperty& receiving, ScalarQuantity<double, Day> step,
                      ScalarQuantity<double, Second> precision, Frame frame, const AppliedModel& models,
                      const std::optional<std::vector<EclipseEvent>>& described) {
    occulted.checkStarOrCenterBody("Occulted object");
    refuseOccultationOfItself(occulted, occulting, Observer(receiving.body, frame));
    return toOccultations<T>(
        searchOccultation(t0, t1, occulted, occulting, receiving, step, precision, frame, models, described));
}

std::vector<OccultationSearchRow<OccultationEventDataLocal>>
Orvel::searchOccultation(JulianDay<TT> t0, JulianDay<TT> t1, const Place& occulted, const Place& occulting,
                         const Observer& observer, ScalarQuantity<double, Day> step,
                         ScalarQuantity<double, Second> precision, Frame frame, const AppliedModel& models) {
    const AppliedModel airless = models.selectAirlessModels();
    const CelestiodeticFrameProperty receiving = ellipsoidOf(*this, observer);
    return createOccultationSearch(*this, occulted, occulting, receiving, frame, airless)
        .search(t0, t1, step, precision, observer);
}

template <class T>
std::vector<Occultation<T, OccultationEventDataLocal>>
Orvel::getOccultation(T t0, T t1, const Place& occulted, const Place& occulting, const Observer& observer,
                      ScalarQuantity<double, Day> step, ScalarQuantity<double, Second> precision, Frame frame,
                      const AppliedModel& models) {
    occulted.checkStarOrCenterBody("Occulted object");
    refuseOccultationOfItself(occulted, occulting, observer);
    return toOccultations<T>(
        searchOccultation(t0, t1, occulted, occulting, observer, step, precision, frame, models));
}

template std::vector<Occultation<JulianDay<TT>, OccultationEventData>>
Orvel::getOccultation(JulianDay<TT>, JulianDay<TT>, const Place&, const Place&,
                      const CelestiodeticFrameProperty&, ScalarQuantity<double, Day>,
                      ScalarQuantity<double, Second>, Frame, const AppliedModel&,
                      const std::optional<std::vector<EclipseEvent>>&);
template std::vector<Occultation<JulianDay<TT>, OccultationEventDataLocal>>
Orvel::getOccultation(JulianDay<TT>, JulianDay<TT>, const Place&, const Place&, const Observer&,
                      ScalarQuantity<double, Day>, ScalarQuantity<double, Second>, Frame,
                      const AppliedModel&);

} // namespace orvel

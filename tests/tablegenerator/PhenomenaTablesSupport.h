/*
 * Lets a test fix the outcome of the event searches and then inspect what a table asked of them.
 * The test fills the public lists and functions of CannedSearches; cannedRequest turns the request
 * text into a table configuration and hands the shared object to the outputs that take searches;
 * computeCanned runs the generator on it. During the computation a search goes through record,
 * which either throws or stores its arguments in last, and then returns its list unchanged. The
 * test holds the same shared_ptr, so it can read last afterwards and alter the events between two
 * computations.
 */
#pragma once
// Canned phenomena searches for the event-table tests: a PhenomenaSearches
// whose searches return the events a test put in, record the arguments of the
// last call, and throw when the test asks them to. Tables computed through
// computeCanned take their searches from it; the rest of the engine (time
// scales, date cells) is the tests' shared one.

#include "orvel/tablegenerator/ConfigTableGenerator.h"
#include "orvel/tablegenerator/TableGenerator.h"
#include "orvel/tablegenerator/phenomena/PhenomenaSearches.h"

#include "TableTestSupport.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel::test {

// Lists are returned as they stand: nothing is compared with the interval, the body or the kinds
// asked for, so an event outside t0 to t1 still reaches the table. State lasts as long as the
// object, and a test that reuses it for several tables must clear what should not carry over.
class CannedSearches : public tablegenerator::PhenomenaSearches {
public:
    // The base gets the same engine that computeCanned passes to the generator.
    CannedSearches() : PhenomenaSearches(timeScaleEngine()) {}

    // The events each search returns.
    std::vector<JulianDay<TT>> dates;           // opposition, quadrature, stationary
    // The conjunction and conjunctionEqPlanet searches share this list; last.search tells which of
    // them was called.
    std::vector<ConjunctionEvent> conjunctions; // also those along a planet's equator
    std::vector<NodeEvent> nodes;
    std::vector<ElongationEvent> elongations;
    std::vector<DistanceEvent> distances;
    std::vector<LatitudeEvent> latitudes;
    std::vector<EquationOfTimeEvent> equationOfTimes;
    VisibilityPhenomenaEvents visibilities;
    std::vector<CarringtonEvent> carringtons;
    /// Values at one date (rad): Orvel::getElongation and the longitude difference of getPosDiffDelta.
    std::function<double(const JulianDay<TT>&)> elongationAt_rad = [](const JulianDay<TT>&) { return 0.0; };
    // The sign picks the side printed by MaxElongation: the tests expect east for 0, west for -0.1
    // rad, and west for 190 degrees, which counts as -170. The default of 0 therefore gives east.
    std::function<double(const JulianDay<TT>&)> longitudeDifference_rad = [](const JulianDay<TT>&) {
        return 0.0;
    };
    /// When not empty, every search throws std::runtime_error with this text.
    std::string failure;

    /// The arguments of the last search.
    struct Call {
        // Empty until a search is recorded. A test can assign an empty Call to last and check that
        // this is still empty, which shows that a request was refused before its search.
        std::string search;
        JulianDay<TT> t0, t1;
        // A search without a reference body records 0 there, and planet stays 0 except for
        // conjunctionEqPlanet. For elongation, -1 marks a place that is not held as a NAIF body.
        std::int32_t body = 0, reference = 0, planet = 0;
        // The precision is in seconds for every search. The step is set by elongation and
        // visibility, the criterion by visibility alone; elsewhere they stay 0.
        double precision_s = 0.0, step_day = 0.0, criterion_rad = 0.0;
        // Enumerators are kept as integers in the order asked, so one field serves the different
        // kinds of event: a Node table leaves {0, 1}, a MaxElongation table {1}.
        std::vector<std::int32_t> kinds;
    } last;

    // Here as in the other searches, the observer and the model are unnamed parameters and are not
    // recorded, so last cannot show which ones a table passed.
    std::vector<JulianDay<TT>> opposition(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                          NaifIdBody reference, const Observer&,
                                          ScalarQuantity<double, Second> precision,
                                          const AppliedModel&) override {
        record("opposition", t0, t1, body.id, reference.id, precision.data());
        return dates;
    }
    std::vector<JulianDay<TT>> quadrature(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                          NaifIdBody reference, const Observer&,
                                          ScalarQuantity<double, Second> precision,
                                          const AppliedModel&) override {
        record("quadrature", t0, t1, body.id, reference.id, precision.data());
        return dates;
    }
    std::vector<ConjunctionEvent> conjunction(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                              NaifIdBody reference, const Observer&,
                                              ScalarQuantity<double, Second> precision,
                                              const AppliedModel&) override {
        record("conjunction", t0, t1, body.id, reference.id, precision.data());
        return conjunctions;
    }
    std::vector<ConjunctionEvent> conjunctionEqPlanet(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody first,
                                                      NaifIdBody second, NaifIdBody planet, const Observer&,
                                                      ScalarQuantity<double, Second> precision,
                                                      const AppliedModel&) override {
        // record replaces the whole of last, so the planet has to be stored after it; set earlier,
        // it would be reset to 0.
        record("conjunctionEqPlanet", t0, t1, first.id, second.id, precision.data());
        last.planet = planet.id;
        return conjunctions;
    }
    std::vector<JulianDay<TT>> stationary(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body,
                                          const Observer&, ScalarQuantity<double, Second> precision,
                                          const AppliedModel&) override {
        record("stationary", t0, t1, body.id, 0, precision.data());
        return dates;
    }
    std::vector<NodeEvent> node(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body, const Observer&,
                                const std::vector<NodePhenomena>& kinds,
                                ScalarQuantity<double, Second> precision, const AppliedModel&) override {
        record("node", t0, t1, body.id, 0, precision.data(), kinds);
        return nodes;
    }
    std::vector<ElongationEvent>
    elongation(JulianDay<TT> t0, JulianDay<TT> t1, const Place& first, const Place& second, const Observer&,
               const std::vector<ElongationPhenomena>& kinds, ScalarQuantity<double, Day> step,
               ScalarQuantity<double, Second> precision, const AppliedModel&) override {
        // Both places are reduced to integer ids, and the step is added once record has rebuilt
        // last.
        record("elongation", t0, t1, idOf(first), idOf(second), precision.data(), kinds);
        last.step_day = step.data();
        return elongations;
    }
    std::vector<DistanceEvent> distance(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body, const Observer&,
                                        const std::vector<DistancePhenomena>& kinds,
                                        ScalarQuantity<double, Second> precision,
                                        const AppliedModel&) override {
        record("distance", t0, t1, body.id, 0, precision.data(), kinds);
        return distances;
    }
    std::vector<LatitudeEvent> latitude(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body, const Observer&,
                                        const std::vector<LatitudePhenomena>& kinds,
                                        ScalarQuantity<double, Second> precision,
                                        const AppliedModel&) override {
        record("latitude", t0, t1, body.id, 0, precision.data(), kinds);
        return latitudes;
    }
    std::vector<EquationOfTimeEvent> equationOfTime(JulianDay<TT> t0, JulianDay<TT> t1, const Observer&,
                                                    const std::vector<EquationOfTimePhenomena>& kinds,
                                                    ScalarQuantity<double, Second> precision,
                                                    const AppliedModel&) override {
        record("equationOfTime", t0, t1, 0, 0, precision.data(), kinds);
        return equationOfTimes;
    }
    VisibilityPhenomenaEvents visibility(JulianDay<TT> t0, JulianDay<TT> t1, NaifIdBody body, const Observer&,
                                         ScalarQuantity<double, Radian> criterion,
                                         const std::vector<VisibilityPhenomena>& kinds,
                                         ScalarQuantity<double, Day> step,
                                         ScalarQuantity<double, Second> precision,
                                         const AppliedModel&) override {
        // The step and the criterion follow record for the same reason as the planet above: it
        // zeroes both.
        record("visibility", t0, t1, body.id, 0, precision.data(), kinds);
        last.step_day = step.data();
        last.criterion_rad = criterion.data();
        return visibilities;
    }
    std::vector<CarringtonEvent> carrington(JulianDay<TT> t0, JulianDay<TT> t1,
                                            ScalarQuantity<double, Day> precision,
                                            const AppliedModel&) override {
        // This precision arrives in days, unlike the others, and is converted to keep precision_s
        // in seconds: 0.5 day is recorded as 43200.
        record("carrington", t0, t1, 0, 0, precision.data() * 86400.0);
        return carringtons;
    }
    // Value lookups bypass record: they leave last describing the preceding search, and a failure
    // text does not make them throw.
    ScalarQuantity<double, Radian> elongationAt(JulianDay<TT> date, const Place&, const Place&,
                                                const Observer&, const AppliedModel&) override {
        return ScalarQuantity<double, Radian>(elongationAt_rad(date));
    }
    ScalarQuantity<double, Radian> longitudeDifferenceAt(JulianDay<TT> date, const Place&, const Place&,
                                                         const Observer&, const AppliedModel&) override {
        return ScalarQuantity<double, Radian>(longitudeDifference_rad(date));
    }

private:
    static std::int32_t idOf(const Place& place) {
        // Relies on NaifIdBody being the first alternative of the variant.
        return place.value.index() == 0 ? std::get<NaifIdBody>(place.value).id : -1;
    }
    // The default type is needed by calls without kinds, because a template parameter cannot be
    // deduced from a default argument.
    template <class Kind = std::int32_t>
    void record(const char* search, JulianDay<TT> t0, JulianDay<TT> t1, std::int32_t body,
                std::int32_t reference, double precision_s, const std::vector<Kind>& kinds = {}) {
        // Checked before last is assigned, so a search that throws leaves the previous record in
        // place.
        if (!failure.empty())
            throw std::runtime_error(failure);
        // The values follow the declaration order of Call. Adjacent integers or doubles that are
        // swapped would still compile, so a new field must be added in the same position here.
        last = Call{search, t0, t1, body, reference, 0, precision_s, 0.0, 0.0, {}};
        for (Kind kind : kinds)
            last.kinds.push_back(static_cast<std::int32_t>(kind));
    }
};

/// The request of a text (and an "outputFormat" layer), its phenomena tables given `searches`.
inline ConfigTableGenerator cannedRequest(const std::string& request,
                                          const std::shared_ptr<CannedSearches>& searches,
                                          const std::string& outputFormat = R"({"date": "JD"})") {
    // With the default argument this layer reads {"outputFormat": {"date": "JD"}}.
    const std::string format = R"({"outputFormat": )" + outputFormat + "}";
    ConfigReader reader = readerOf({request.c_str(), format.c_str()});
    ConfigTableGenerator config;
    reader >> config;
    // The outputs exist only once the configuration has been read, hence this pass afterwards. The
    // cast yields null for an output that takes no searches, which is skipped. Several event
    // tables in one request share the one object, so last then describes whichever searched last.
    for (auto& part : config.table.content)
        for (auto& output : part.output)
            if (auto* source = dynamic_cast<tablegenerator::PhenomenaSearchSource*>(output.get()))
                source->setSearches(searches);
    return config;
}

/// The table of such a request on the shared engine.
inline TableGeneratorResult computeCanned(const std::string& request,
                                          const std::shared_ptr<CannedSearches>& searches,
                                          const std::string& outputFormat = R"({"date": "JD"})") {
    NullOstream none;
    // Exceptions are not caught here: a refused request or a canned failure reaches the test,
    // which compares the message.
    return TableGenerator::compute(timeScaleEngine(), cannedRequest(request, searches, outputFormat), none);
}

} // namespace orvel::test

// Cost of the solar eclipse searches on DE405 with light time, deflection and
// aberration, in the true equator of date, each at thread budget 1 and 8:
// - the global eclipses of 1961-2059 (about 220 of them), whole, and stage by
//   stage on the same candidates: the elongation minima, the candidate tests,
//   the contact searches and the event data of the eclipses;
// - the eclipses seen from Paris over 1961-2059.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "orvel/astro/solareclipse/SolarEclipseSearch.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"

#include "../tests/execution/ScopedBudget.h"
#include "BenchEngine.h"

namespace {

using namespace orvel;
using Sec = ScalarQuantity<double, Second>;
using Days = ScalarQuantity<double, Day>;

// The models come from the engine, so the data must be loaded before getModels runs; that is why
// they are assigned in the constructor body.
struct Setup {
    Orvel engine;
    AppliedModel models;
    Frame frame{TrueOfDate{}};
    Setup() {
        // A JSON fragment with its trailing comma, ready to stand before further members. It sets
        // UT1 - TT to -69.2 s for the model that the list below asks for by the same name.
        bench::loadDe405(engine, R"("TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.2}, )");
        models = AppliedModel(
            engine.getModels({"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                              "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
                              "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-FixedDifference",
                              "TimeScale-TAImUTC-SOFA", "SolarEclipse-VEXA2021-CenterOfMass"}));
    }
    // Makes a new search on each call, with the airless selection of the models. The stage
    // benchmarks go through it, while the whole searches hand the full models to the engine.
    SolarEclipseSearch search() {
        return createSolarEclipseSearch(engine, makeCelestiodeticFramePropertyWGS84(), frame,
                                        models.selectAirlessModels());
    }
};

// The ephemeris is loaded on the first call only, and the benchmarks call this before their loops,
// so the load is not timed.
Setup& setup() {
    static Setup s;
    return s;
}

using Budget = test::ScopedBudget;

// The two dates are 36159 days apart: 99 years of 365 days plus 24 leap days.
const JulianDay<TT> k1961(2437300.5, 0.0);
const JulianDay<TT> k2059(2473459.5, 0.0); // 2060-01-01: the end of 2059 included

// First stage: the dates of least elongation between the occulting body and the source, seen from
// the geocentre. They come about once per synodic month, so 36159 / 29.53 gives some 1220
// candidates.
std::vector<JulianDay<TT>> candidates(Setup& s) {
    const SolarEclipseSearch search = s.search();
    std::vector<JulianDay<TT>> out;
    for (const auto& e : s.engine.getElongationPhenomena(
             k1961, k2059, search.occulting, search.source, Observer(NaifIdBody(399), s.frame),
             {ElongationPhenomena::Minimal}, Days(3.5), Sec(1.0), search.appliedModel))
        out.push_back(std::get<0>(e));
    return out;
}

void BM_CenturyGlobal(benchmark::State& state) {
    Setup& s = setup();
    const Budget budget(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.engine.getSolarEclipse(k1961, k2059, makeCelestiodeticFramePropertyWGS84(),
                                                          Sec(1.0), s.frame, s.models));
}
BENCHMARK(BM_CenturyGlobal)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The time includes making the search and copying the dates out, as candidates() does both on each
// call.
void BM_CenturyStageCandidates(benchmark::State& state) {
    Setup& s = setup();
    const Budget budget(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(candidates(s));
}
BENCHMARK(BM_CenturyStageCandidates)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The candidates are found before the loop. A pass tests them one after another from this thread,
// so a budget of 8 can only help inside a single isSolarEclipse call; the figure is for the whole
// list, not per date.
void BM_CenturyStageTests(benchmark::State& state) {
    Setup& s = setup();
    const Budget budget(static_cast<int>(state.range(0)));
    const std::vector<JulianDay<TT>> dates = candidates(s);
    const SolarEclipseSearch search = s.search();
    for (auto _ : state)
        for (const auto& t : dates)
            benchmark::DoNotOptimize(search.isSolarEclipse(t));
}
BENCHMARK(BM_CenturyStageTests)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs the first two stages and keeps the dates that pass, in candidate order, as the untimed
// input of the later stages.
std::vector<JulianDay<TT>> eclipseDates(Setup& s) {
    const SolarEclipseSearch search = s.search();
    std::vector<JulianDay<TT>> out;
    for (const auto& t : candidates(s))
        if (search.isSolarEclipse(t))
            out.push_back(t);
    return out;
}

void BM_CenturyStageContacts(benchmark::State& state) {
    Setup& s = setup();
    const Budget budget(static_cast<int>(state.range(0)));
    const std::vector<JulianDay<TT>> dates = eclipseDates(s);
    const SolarEclipseSearch search = s.search();
    for (auto _ : state)
        for (const auto& t : dates)
            benchmark::DoNotOptimize(search.getEvent(t, Sec(1.0)));
    // Divide the time of a pass by this count for the cost per eclipse: 440 ms over 220 would be 2
    // ms.
    state.counters["eclipses"] = static_cast<double>(dates.size());
}
BENCHMARK(BM_CenturyStageContacts)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CenturyStageEventData(benchmark::State& state) {
    Setup& s = setup();
    const Budget budget(static_cast<int>(state.range(0)));
    const SolarEclipseSearch search = s.search();
    std::vector<std::pair<SolarEclipseContactList, SolarEclipseType>> found;
    for (const auto& t : eclipseDates(s)) {
        SolarEclipseContactList contacts = search.getEvent(t, Sec(1.0));
        // The type must be read from the contacts before the next line moves them into the list.
        const SolarEclipseType type = search.getType(contacts);
        found.emplace_back(std::move(contacts), type);
    }
    // The type belongs to the whole eclipse and goes with each of its contacts, so a pass makes
    // one getEventData call per contact, not per eclipse.
    for (auto _ : state)
        for (const auto& [contacts, type] : found)
            for (const auto& [date, event] : contacts)
                benchmark::DoNotOptimize(search.getEventData(date, type, event));
}
BENCHMARK(BM_CenturyStageEventData)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CenturyParis(benchmark::State& state) {
    Setup& s = setup();
    const Budget budget(static_cast<int>(state.range(0)));
    // Longitude, then latitude, in radians, then altitude in km: 2.35 and 48.85 degrees become
    // about 0.0410 and 0.8526.
    const Pos pos(PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(2.35 * 0.017453292519943295, 48.85 * 0.017453292519943295,
                                                0.0),
        makeCelestiodeticFramePropertyWGS84()));
    Place place;
    // std::get throws if the position holds another kind of coordinates, so pos must stay
    // celestiodetic.
    place.value = std::get<Pos::Celestiodetic>(pos.coordinates);
    const Observer paris(place, s.frame);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.engine.getSolarEclipse(k1961, k2059, paris, Sec(1.0), s.frame, s.models));
}
BENCHMARK(BM_CenturyParis)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

// Cost of the occultation searches on DE405 with light time, deflection and
// aberration: one year of the occultations of eta Psc (HIP 7097) by the Moon,
// contacts to 0.1 s, at thread budgets 1 and 8: over the whole Earth (2008),
// and for one observer: Paris in 2008 (no occultation: the candidates and
// their tests alone) and a site of the Gulf of Guinea in 2027 (two seen).

#include <benchmark/benchmark.h>

#include <string>

#include "orvel/astro/solareclipse/OccultationSearch.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/coordinates/Pos.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/stars/StarPosData.h"

#include "../tests/execution/ScopedBudget.h"
#include "BenchEngine.h"

namespace {

using namespace orvel;
using Sec = ScalarQuantity<double, Second>;

// The text handed to loadDe405 is a JSON fragment ending in a comma, meant to be joined to further
// members. Loading comes before getModels, which looks the models up in the configured engine.
struct Setup {
    Orvel engine;
    AppliedModel models;
    Setup() {
        bench::loadDe405(engine, R"("TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.184}, )");
        models = AppliedModel(engine.getModels(
            {"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
             "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
             "OrientationBody-Collection", "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA",
             "SubSolarPoint-Center", "Occultation-VEXA2021-CenterOfMass"}));
    }
};

// One engine serves all the runs, so whatever it caches in one benchmark is still there in the
// next.
Setup& setup() {
    static Setup s;
    return s;
}

const JulianDay<TT> k2008(2454466.5, 0.0);
// 366 days after k2008, a leap year.
const JulianDay<TT> k2009(2454832.5, 0.0);

/// eta Psc from hip2.dat (1991.25).
Place etaPsc() {
    // One milliarcsecond in radians: the parallax of 9.33 mas becomes about 4.52e-8 rad.
    const double mas = 4.84813681109536e-9;
    StarPosData star;
    // Right ascension and declination are already in radians (about 22.87 and 15.35 degrees),
    // unlike the motions and parallax below, which need the factor.
    star.ra = ScalarQuantity<double, Radian>(0.3991708965);
    star.dec = ScalarQuantity<double, Radian>(0.2678352776);
    star.pmRACosDec = ScalarQuantity<double, Radian>(27.14 * mas);
    star.pmDec = ScalarQuantity<double, Radian>(-2.64 * mas);
    star.parallax = ScalarQuantity<double, Radian>(9.33 * mas);
    star.magnitude = 3.7914;
    // Must stay the epoch of the position above, since the proper motion is counted from it. By
    // 2008.0, 16.75 years at 27.14 mas add up to about 455 mas.
    star.epoch = 1991.25;
    return Place(star);
}

void BM_EtaPisciumOccultations2008(benchmark::State& state) {
    Setup& s = setup();
    test::ScopedBudget budget(static_cast<std::int32_t>(state.range(0)));
    const Place star = etaPsc();
    const Place moon(NaifIdBody(301));
    std::size_t found = 0;
    for (auto _ : state) {
        // Passing the Earth's frame property in place of an observer selects the search over the
        // whole Earth. The initial step is worked out inside the loop, so its cost is part of the
        // figure.
        const auto o = s.engine.getOccultation(
            k2008, k2009, star, moon, s.engine.getCelestiodeticFrameProperty(NaifIdBody(399)),
            s.engine.getOccultationDefaultInitialStep(star, moon), Sec(0.1), Frame(TrueOfDate{}), s.models);
        found = o.size();
        benchmark::DoNotOptimize(o.data());
    }
    state.counters["occultations"] = static_cast<double>(found);
}
BENCHMARK(BM_EtaPisciumOccultations2008)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

/// An observer at a WGS84 site (degrees, height 0 km).
Observer siteAt(double lat_deg, double lon_deg) {
    const double rad = 0.017453292519943295;
    // The raw position takes longitude first, while siteAt takes latitude first. Both are plain
    // doubles, so a swap would compile and silently move the site.
    const Pos pos(PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(lon_deg * rad, lat_deg * rad, 0.0),
        makeCelestiodeticFramePropertyWGS84()));
    Place place;
    // std::get throws if the variant holds another alternative; pos was built from a celestiodetic
    // position just above.
    place.value = std::get<Pos::Celestiodetic>(pos.coordinates);
    return Observer(place, Frame(TrueOfDate{}));
}

void BM_EtaPisciumOccultationsSeen(benchmark::State& state) {
    Setup& s = setup();
    test::ScopedBudget budget(static_cast<std::int32_t>(state.range(0)));
    // The second argument picks site and year together: 0 is Paris over 2008, 1 the Gulf of Guinea
    // over 2027 (365 days from 2461406.5). Changing one without the other changes the number of
    // occultations expected.
    const bool paris = state.range(1) == 0;
    const Observer observer = paris ? siteAt(48.85, 2.35) : siteAt(1.0, 6.0);
    const JulianDay<TT> t0 = paris ? k2008 : JulianDay<TT>(2461406.5, 0.0);
    const JulianDay<TT> t1 = paris ? k2009 : JulianDay<TT>(2461771.5, 0.0);
    const Place star = etaPsc();
    const Place moon(NaifIdBody(301));
    std::size_t found = 0;
    for (auto _ : state) {
        // Same search as above but for one observer, so the counter holds only what that site
        // sees.
        const auto o = s.engine.getOccultation(t0, t1, star, moon, observer,
                                               s.engine.getOccultationDefaultInitialStep(star, moon),
                                               Sec(0.1), Frame(TrueOfDate{}), s.models);
        found = o.size();
        benchmark::DoNotOptimize(o.data());
    }
    state.counters["occultations"] = static_cast<double>(found);
}
// Each pair is the thread budget, then the site, so both sites run at both budgets.
BENCHMARK(BM_EtaPisciumOccultationsSeen)
    ->ArgNames({"budget", "gulfOfGuinea"})
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({1, 1})
    ->Args({8, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

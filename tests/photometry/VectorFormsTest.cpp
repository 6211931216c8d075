// The phase, illuminated-fraction and magnitude vector forms equal their
// one-date forms, sequentially and in parallel blocks.
// GCC 12 at -O2 reports a std::string inside a copied Observer (its place
// variant) as "may be used uninitialized": a false positive of its analysis
// of std::variant copies; every Observer copied here is fully built.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "orvel/engine/RuntimeError.h"
#include "photometry/PhotometryTestUtils.h"

namespace orvel::test {
namespace {

class PhotometryVectorForms : public PhotometrySuite {};

TEST_F(PhotometryVectorForms, EqualTheOneDateForms) {
    const AppliedModel models = fullModels(*engine, {"Magnitude-Liu-2023", "Magnitude-Mallama-2018"});
    const Observer earth(399, Frame(BCRF{}));
    std::vector<JulianDay<TT>> dates;
    for (int i = 0; i < 121; ++i)
        dates.push_back(tt(2458035.0, 0.25 * i)); // a month: every lunar phase
    for (int budget : {1, 4}) {
        BudgetScope scope(budget);
        for (std::size_t n : {0u, 119u, 120u, 121u}) {
            SCOPED_TRACE(::testing::Message() << "budget " << budget << ", " << n << " dates");
            const std::vector<JulianDay<TT>> some(dates.begin(), dates.begin() + n);
            const auto phases = engine->getPhase(some, 301, earth, models);
            const auto fractions = engine->getIlluminatedFraction(some, 301, earth, models);
            const auto moon = engine->getAppMagnitude(some, Place(301), earth, models);
            const auto saturn = engine->getAppMagnitude(some, Place(699), earth, models);
            ASSERT_EQ(phases.size(), n);
            ASSERT_EQ(fractions.size(), n);
            ASSERT_EQ(moon.size(), n);
            ASSERT_EQ(saturn.size(), n);
            for (std::size_t i = 0; i < n; ++i) {
                EXPECT_EQ(phases[i].data(), engine->getPhase(some[i], 301, earth, models).data());
                EXPECT_EQ(fractions[i], engine->getIlluminatedFraction(some[i], 301, earth, models));
                EXPECT_EQ(moon[i], engine->getAppMagnitude(some[i], Place(301), earth, models));
                EXPECT_EQ(saturn[i], engine->getAppMagnitude(some[i], Place(699), earth, models));
            }
        }
        // The Sun fails on every date; the parallel path rethrows the same error.
        try {
            engine->getIlluminatedFraction(dates, 10, earth, models);
            ADD_FAILURE() << "no failure";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.code(), RuntimeError::Code::PhaseOfTheSun);
            EXPECT_STREQ(e.what(), "Phase of the Sun is not computable");
        }
    }
}

} // namespace
} // namespace orvel::test

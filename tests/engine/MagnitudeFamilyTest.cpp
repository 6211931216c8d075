// Which targets and observers a magnitude model accepts.

#include <gtest/gtest.h>

#include "orvel/engine/Orvel.h"
#include "orvel/photometry/Magnitude.h"

namespace orvel {
namespace {

TEST(MagnitudeFamily, ValidTargetsAndObservers) {
    Orvel engine;
    const auto model = (*engine.modelFactory.find("Magnitude-Liu-2023"))();
    // The reference cast throws bad_cast for any other family, so a wrong registration ends the
    // test here.
    auto& magnitude = dynamic_cast<Magnitude&>(*model);
    const Observer fromEarth(399, Frame(GCRF{}));
    // No observer interval: nothing is valid.
    magnitude.addValidTarget(301);
    EXPECT_FALSE(magnitude.isValid(301, fromEarth));

    magnitude.addValidObserver({399, 10});
    magnitude.addValidTarget(std::vector<int>{499, 599});
    struct Case {
        int target, observer;
        bool valid;
    };
    // The row 302 from 10 isolates the target check, since 10 is accepted as an observer in the
    // row for 599.
    const Case cases[] = {{301, 399, true},  {499, 399, true},  {599, 10, true},
                          {399, 399, false}, {301, 301, false}, {302, 10, false}};
    for (const Case& c : cases)
        EXPECT_EQ(magnitude.isValid(c.target, Observer(c.observer, Frame(GCRF{}))), c.valid)
            << c.target << " from " << c.observer;
    // A list adds one interval for each id, and a single id n is kept as {n, n}: 499 becomes {499,
    // 499}.
    ASSERT_EQ(magnitude.getValidTargets().size(), 3u);
    EXPECT_EQ(magnitude.getValidTargets()[1], (Magnitude::Interval{499, 499}));
}

} // namespace
} // namespace orvel

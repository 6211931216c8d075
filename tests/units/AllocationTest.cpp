// Angle::convertTo allocates nothing on success: counted with a replaced global operator new.
#include "orvel/units/Angle.h"
#include "orvel/units/ConvertUnitRuntime.h"
#include "units/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace orvel;

TEST(Allocation, AngleConversionsUseNoHeap) {
    const Unit::eUnit ids[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 26};
    Angle sources[19];
    for (int i = 0; i < 19; ++i)
        sources[i] = makeAngle(123.456, 7).convertTo(ids[i]);
    ScalarQuantity<double, UnitSignedDistance> d(2.5, UnitSignedDistance(AU()));
    double sink = 0;
    const long n = test::allocationsOf([&] {
        for (const Angle& s : sources)
            for (Unit::eUnit t : ids) {
                const Angle r = s.convertTo(t);
                sink += r.data().index();
            }
        for (Unit::eUnit t : {1, 4, 5})
            sink += convertTo(d, t).data();
    });
    EXPECT_EQ(n, 0);
    EXPECT_GT(sink, 0);
    // The counter does count: a failing conversion builds its message on the heap.
    EXPECT_GT(test::allocationsOf([&] { EXPECT_THROW(sources[0].convertTo(23), std::runtime_error); }), 0);
}

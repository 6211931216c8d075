// Frames: names, comparison, attachment to a body, and the failures of an
// uninitialised frame (exception type and whole message).

#include "orvel/coordinates/Frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace orvel {
namespace {

// One row of expected answers for a frame; the two tests that loop over kFrames share it.
struct FrameCase {
    Frame frame;
    std::size_t index;
    const char* name;
    bool attached;
};

// Rows follow the order of the variant, starting at 1 because 0 is the uninitialised state.
// BodyFixed and LocalCelestiodeticENU are the two frames that count as attached to a body.
const FrameCase kFrames[] = {
    {BCRF{}, 1, "BCRF", false},
    {GCRF{}, 2, "GCRF", false},
    {TrueOfDate{}, 3, "TrueOfDate", false},
    {BodyFixed{}, 4, "BodyFixed", true},
    {LocalCelestiodeticENU{}, 5, "LocalCelestiodeticENU", true},
    {MeanJ2000{}, 6, "MeanJ2000", false},
    {EclipticJ2000{}, 7, "EclipticJ2000", false},
    {EclipticMeanOfDate{}, 8, "EclipticMeanOfDate", false},
    {EclipticTrueOfDate{}, 9, "EclipticTrueOfDate", false},
};

TEST(Frame, EachTagHasItsIndexNameAndAttachment) {
    for (const FrameCase& c : kFrames) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.frame.value.index(), c.index);
        EXPECT_STREQ(c.frame.getName(), c.name);
        EXPECT_EQ(c.frame.isAttachedBody(), c.attached);
        EXPECT_TRUE(c.frame.isInitialized());
        // The argument is the message an uninitialised frame would throw with, so it must not
        // surface for these frames.
        EXPECT_NO_THROW(c.frame.assertIfNotValid("unused"));
    }
}

TEST(Frame, EqualityComparesTheTagOnly) {
    // Nine rows against nine give 81 ordered pairs, so each unequal pair is tried both ways round.
    for (const FrameCase& a : kFrames)
        for (const FrameCase& b : kFrames)
            EXPECT_EQ(a.frame == b.frame, a.index == b.index) << a.name << " == " << b.name;
}

TEST(Frame, DefaultIsNotInitialised) {
    Frame f;
    EXPECT_EQ(f.value.index(), 0u);
    EXPECT_FALSE(f.isInitialized());
    // An unset frame answers false here instead of throwing, unlike getName and the comparison.
    EXPECT_FALSE(f.isAttachedBody());
}

// The call is stored and run later, so that its exception is raised inside the try block of the
// loop and not while the table is being built.
struct FailureCase {
    const char* what;
    std::function<void()> call;
    std::string message;
};

TEST(Frame, UninitialisedFramesFailWithTheirMessages) {
    const FailureCase cases[] = {
        {"getName", [] { (void)Frame().getName(); }, "Frame not initialized"},
        {"left side", [] { (void)(Frame() == Frame(GCRF{})); }, "First frame not initialized"},
        {"right side", [] { (void)(Frame(GCRF{}) == Frame()); }, "Second frame not initialized"},
        {"both sides: the first message wins", [] { (void)(Frame() == Frame()); },
         "First frame not initialized"},
        {"assertIfNotValid keeps the message", [] { Frame().assertIfNotValid("observer frame: x y "); },
         "observer frame: x y "},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            // ADD_FAILURE records the failure without leaving the test, so the remaining rows
            // still run.
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

} // namespace
} // namespace orvel

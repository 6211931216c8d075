// Missing, truncated and corrupt files: open fails through the error handler
// with a message naming the file, never a crash or a read out of bounds.

#include "orvel/ephemfile/Ephemeris.h"

#include "config/SwappedPath.h"
#include "ephemfile/support/FileWriters.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <functional>

using namespace orvel::ephemfile;
using ephemtest::Bytes;
using ephemtest::CapturedErrors;
using ephemtest::TempFile;

namespace {

// Seconds in a day: segment times are written in seconds, while computeOrder is asked in Julian
// days.
constexpr double kDay = 86400.0;

// Builds one segment of 16 days for target 1000 relative to centre 0, cut into 2 records of 8 days
// with 3 series of 3 coefficients. A record takes 2 + 3 * 3 = 11 words, so with the 4 directory
// words the array holds 2 * 11 + 4 = 26. The damage offsets below depend on these sizes.
Bytes validSpk(bool little) {
    ephemtest::DafSpec spec;
    spec.littleEndian = little;
    ephemtest::DafSegment s;
    s.target = 1000;
    s.centre = 0;
    s.startSec = 0;
    s.endSec = 16 * kDay;
    s.array =
        ephemtest::chebyshevArray(0, 8 * kDay, 2, 3, 3, [](int i, int k, int j) { return i + k + j + 1.0; });
    spec.segments = {s};
    return ephemtest::writeDaf(spec);
}

// Copies the value in the byte order of the host, which has to match the file being damaged. The
// caller must leave at least 4 bytes from `at` onwards, since nothing is checked here.
void putInt32(Bytes& b, std::size_t at, std::int32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}
void putDouble(Bytes& b, std::size_t at, double v) {
    std::memcpy(b.data() + at, &v, 8);
}

// Offsets in the little-endian file of validSpk: summary record 3, array from
// word 513 (byte 4096): 2 records of 11 words, then INIT, INTLEN, RSIZE, N.
constexpr std::size_t kSummary = 2048;
// Skips the three control doubles of the summary record (next, previous, count) and the two
// doubles of the segment's time span. In the integers that follow, +16 is the array's first word
// address and +20 its last.
constexpr std::size_t kSummaryInts = kSummary + 24 + 16;
// Word addresses count from 1, so word 513 begins at (513 - 1) * 8 = 4096.
constexpr std::size_t kArray = 4096;
// The 2 records of 11 words come first. From here INIT is at +0, INTLEN at +8, RSIZE at +16 and N
// at +24.
constexpr std::size_t kDirectory = kArray + 22 * 8;

} // namespace

TEST(EphemerisCorruptFiles, DafFailuresNameTheFile) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* message;
    };
    // Most numbers sit just past a rule. A summary takes 5 words and a record has 125 left after
    // its control words, so 25 summaries fit and 26 do not. A next pointer of 3 leads back to the
    // same summary record. RSIZE 12 would need 2 * 12 + 4 = 28 words and N 3 would need 37,
    // against the 26 present. NaN has its own case because it fails every ordered comparison, so a
    // test for "too large" alone would let it through.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "unknown format"},
        {"short", [](Bytes& b) { b.resize(700); }, "truncated"},
        {"cut in the array", [](Bytes& b) { b.resize(kArray + 64); }, "outside the file"},
        {"vax", [](Bytes& b) { std::memcpy(b.data() + 88, "VAX-GFLT", 8); }, "non-IEEE"},
        {"unknown format word", [](Bytes& b) { std::memcpy(b.data() + 88, "XYZ-IEEE", 8); },
         "unknown binary format"},
        {"text transfer", [](Bytes& b) { b[699 + 7] = '\n'; }, "text-mode transfer"},
        {"ck kernel", [](Bytes& b) { std::memcpy(b.data(), "DAF/CK  ", 8); }, "not an SPK"},
        {"nd ni", [](Bytes& b) { putInt32(b, 12, 7); }, "summaries hold"},
        {"fward past end", [](Bytes& b) { putInt32(b, 76, 999); }, "outside its"},
        {"summary loop", [](Bytes& b) { putDouble(b, kSummary, 3.0); }, "loop"},
        {"next not whole", [](Bytes& b) { putDouble(b, kSummary, 2.5); }, "next-summary pointer"},
        {"nsum too large", [](Bytes& b) { putDouble(b, kSummary + 16, 26.0); }, "summary count"},
        {"nsum nan", [](Bytes& b) { putDouble(b, kSummary + 16, NAN); }, "summary count"},
        {"array end beyond", [](Bytes& b) { putInt32(b, kSummaryInts + 20, 1 << 30); }, "outside the file"},
        {"array reversed", [](Bytes& b) { putInt32(b, kSummaryInts + 16, 600); }, "outside the file"},
        {"span reversed", [](Bytes& b) { putDouble(b, kSummary + 24, 1e12); }, "time span"},
        {"rsize", [](Bytes& b) { putDouble(b, kDirectory + 16, 12.0); }, "holds 26 words"},
        {"count", [](Bytes& b) { putDouble(b, kDirectory + 24, 3.0); }, "holds 26 words"},
        {"count negative", [](Bytes& b) { putDouble(b, kDirectory + 24, -2.0); }, "record count"},
        {"intlen zero", [](Bytes& b) { putDouble(b, kDirectory + 8, 0.0); }, "record grid"},
        {"radius zero", [](Bytes& b) { putDouble(b, kArray + 8, 0.0); }, "midpoint or radius"},
        {"rsize not three series",
         [](Bytes& b) {
             // One record of 22 words keeps the total at 22 + 4 = 26, so the size check passes.
             // The 20 words left after midpoint and radius do not divide by 3, and that is what
             // must be refused.
             putDouble(b, kDirectory + 16, 22.0);
             putDouble(b, kDirectory + 24, 1.0);
         },
         "does not hold 3 series"},
    };
    for (const Case& c : cases) {
        // Every case damages a new copy of the valid file, so each message has a single cause.
        Bytes bytes = validSpk(true);
        c.damage(bytes);
        TempFile file("corrupt.bsp", bytes);
        CapturedErrors errors;
        EXPECT_FALSE(Ephemeris::open({file.path()})) << c.name;
        // One failed opening must report once: a second message would mean that reading went on
        // after the first error.
        ASSERT_EQ(errors.messages().size(), 1u) << c.name;
        EXPECT_NE(errors.last().find(file.path()), std::string::npos) << c.name << ": " << errors.last();
        EXPECT_NE(errors.last().find(c.message), std::string::npos) << c.name << ": " << errors.last();
    }
}

// A blank format word (files older than it): the byte order that gives
// plausible summary sizes is kept, in both orders.
TEST(EphemerisCorruptFiles, BlankFormatWordDetectsTheByteOrder) {
    for (bool little : {true, false}) {
        Bytes bytes = validSpk(little);
        // Blanks the 8 bytes that name the number format, leaving the reader only the summary
        // sizes to judge the byte order by.
        std::memset(bytes.data() + 88, ' ', 8);
        TempFile file("blank.bsp", bytes);
        CapturedErrors errors;
        auto eph = Ephemeris::open({file.path()});
        ASSERT_TRUE(eph) << errors.last();
        double v[3];
        ASSERT_EQ(eph->computeOrder(2451545.0, 1.0, 1000, 0, 38, 0, v), 1);
        // One day after the start, in a record with midpoint 4 and radius 4 days, the Chebyshev
        // argument is (1 - 4) / 4 = -0.75. The first series has coefficients 1, 2, 3, so the value
        // is 1 - 1.5 + 3 * 0.125 = -0.125. A wrong byte order could not give this.
        EXPECT_NEAR(v[0], 1 + 2 * (-0.75) + 3 * (2 * 0.5625 - 1), 1e-12);
    }
}

TEST(EphemerisCorruptFiles, MissingAndUnreadableFiles) {
    // One capture serves the whole test, so its messages add up until the count near the end.
    CapturedErrors errors;
    const std::string missing = std::string(ORVEL_BUILD_DIR) + "/no-such-file.bsp";
    EXPECT_FALSE(Ephemeris::open({missing}));
    EXPECT_NE(errors.last().find("Can't open the file '" + missing + "'"), std::string::npos)
        << errors.last();
    EXPECT_FALSE(Ephemeris::open({std::string(ORVEL_BUILD_DIR)}));
    EXPECT_NE(errors.last().find("directory"), std::string::npos) << errors.last();
    // A FIFO once blocked the opening for ever.
    const std::string fifo = std::string(ORVEL_BUILD_DIR) + "/ephemeris-fifo.bsp";
    // A FIFO left by an interrupted run would make mkfifo fail, so it is removed first.
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(Ephemeris::open({fifo}));
    EXPECT_EQ(errors.last(), "Can't open the file '" + fifo + "': it is not a regular file");
    std::remove(fifo.c_str());
    EXPECT_FALSE(Ephemeris::open({}));
    EXPECT_NE(errors.last().find("No ephemeris file"), std::string::npos);
    // One bad file among good ones fails the whole set.
    TempFile good("good.bsp", validSpk(true));
    EXPECT_FALSE(Ephemeris::open({good.path(), missing}));
    // One message for each refusal so far: the missing file, the directory, the FIFO, the empty
    // list and the mixed set. The good file in that set adds none.
    EXPECT_EQ(errors.messages().size(), 5u);
    // 5000 bytes are more than a 1024-byte file record, so the refusal must come from the content
    // and not from the length.
    TempFile garbage("garbage.bin", std::string(5000, 'x'));
    EXPECT_FALSE(Ephemeris::open({garbage.path()}));
    EXPECT_NE(errors.last().find("unknown format"), std::string::npos) << errors.last();
}

// A path swapped between a kernel and a directory while it is opened again and again: each opening either
// reads the kernel or refuses the directory, never reads a directory as a file.
TEST(EphemerisCorruptFiles, TheFileReadIsTheFileChecked) {
    const std::string contents = "KPL/PCK\n\\begindata\nA = 1\n";
    TempFile kernel("swapped.tpc", contents);
    CapturedErrors errors;
    const orvel::test::SwapOutcomes outcomes = orvel::test::whileSwappedWithADirectory(
        kernel.path(), contents, "Can't open the file '" + kernel.path() + "': it is a directory", [&] {
            // Cleared on every attempt so that last() can only return the message of this opening.
            // The result is either the contents or that message, which the helper compares with
            // the two accepted answers.
            errors.clear();
            return Ephemeris::open({kernel.path()}) ? contents : errors.last();
        });
    // Without a single swap the race was never tried, so the test is skipped. An unexpected answer
    // still goes on to the checks below and fails there.
    if (outcomes.swaps == 0 && outcomes.others.empty())
        GTEST_SKIP() << "this file system cannot exchange two paths (renameat2)";
    EXPECT_EQ(outcomes.others, std::vector<std::string>{});
    // Both outcomes must occur at least once, otherwise the openings met only one side of the swap
    // and prove nothing about the other.
    EXPECT_GT(outcomes.read, 0);
    EXPECT_GT(outcomes.refused, 0);
}

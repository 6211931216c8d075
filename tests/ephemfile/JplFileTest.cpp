// Original-format DE and INPOP files written by the test-side writer: items
// and sub-intervals, the Earth and Moon from the EMB and the geocentric Moon,
// INPOP units and time ephemeris, TCB refusal and damaged files.

#include "orvel/ephemfile/Ephemeris.h"

#include "ephemfile/support/FileWriters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

using namespace orvel::ephemfile;
using ephemtest::Bytes;
using ephemtest::CapturedErrors;
using ephemtest::JplSpec;
using ephemtest::TempFile;

namespace {

// The item dominates, then record, sub-interval and component, so a coefficient read from the
// wrong place shifts the result visibly. Item 10, r = 1, s = 0, k = 2 gives 11103, 11102.5 and
// 11104 for j = 0, 1, 2.
double coef(int r, int item, int s, int k, int j) {
    return (item + 1) * 1000.0 + r * 100.0 + s * 10.0 + k + 1 + j * 0.5 * (j % 2 ? -1 : 1);
}

// Degree-2 Chebyshev sum and its derivative with respect to x.
double cheb2(const double c[3], double x) {
    return c[0] + c[1] * x + c[2] * (2 * x * x - 1);
}
double cheb2Derivative(const double c[3], double x) {
    return c[1] + 4 * c[2] * x;
}

// Mercury (2 sub-intervals), EMB, Moon (2 sub-intervals), Sun and the
// librations, 3 coefficients each, and nutations of 150 coefficients that
// make the record (365 words) longer than the header, as in real files;
// records of 32 days from JD 2451536.5.
JplSpec deSpec(bool little) {
    // Each triple is the 1-based word of the first coefficient, coefficients per component, and
    // sub-intervals. Words 1 and 2 hold the record's dates, so Mercury starts at 3 and takes 3 * 3
    // * 2 = 18 words, which puts the EMB at 21. Nutations have two components: 57 + 300 = 357. The
    // librations end at word 365, so changing one item moves all that follow.
    JplSpec s;
    s.littleEndian = little;
    const int items[13][3] = {{3, 3, 2},  {0, 0, 0},    {21, 3, 1}, {0, 0, 0}, {0, 0, 0},
                              {0, 0, 0},  {0, 0, 0},    {0, 0, 0},  {0, 0, 0}, {30, 3, 2},
                              {48, 3, 1}, {57, 150, 1}, {357, 3, 1}};
    std::memcpy(s.items, items, sizeof items);
    s.constants = {{"DENUM", 405}, {"AU", s.au}, {"EMRAT", s.emrat}, {"CLIGHT", 299792.458}};
    s.coef = coef;
    return s;
}

// The expected value of component k of item at JD 2451536.5 + day.
double expected(int item, int nsub, double day, int k, double* ratePerDay) {
    // A date on a record boundary belongs to the later record, except day 64, the end of the last
    // one: there r goes back to 1 and in becomes 32.
    int r = static_cast<int>(std::floor(day / 32));
    if (r == 2)
        r = 1;
    const double in = day - 32 * r, L = 32.0 / nsub;
    // The clamp serves that same end date: with L = 16, in = 32 would give sub-interval 2, but 1
    // is used and x comes out as exactly 1.
    const int s = std::min(static_cast<int>(std::floor(in / L)), nsub - 1);
    const double x = 2 * (in - s * L) / L - 1;
    const double c[3] = {coef(r, item, s, k, 0), coef(r, item, s, k, 1), coef(r, item, s, k, 2)};
    // Chain rule: x runs over 2 while time runs over L days, so dx/dt is 2 / L per day.
    if (ratePerDay)
        *ratePerDay = cheb2Derivative(c, x) * 2 / L;
    return cheb2(c, x);
}

} // namespace

TEST(EphemerisJplFile, ItemsBodiesAndLibrationsBothByteOrders) {
    // Both ends of the file, a sub-interval boundary (16), either side of the record boundary
    // (31.999 and 32) and two inner dates.
    const double days[] = {0.0, 7.5, 16.0, 31.999, 32.0, 47.25, 64.0};
    for (bool little : {true, false}) {
        TempFile file(little ? "de_le.405" : "de_be.405", ephemtest::writeJpl(deSpec(little)));
        CapturedErrors errors;
        auto eph = Ephemeris::open({file.path()});
        ASSERT_TRUE(eph) << errors.last();
        // Must equal the ratio the writer puts in the header, since the Earth and Moon factors
        // below are built from it.
        const double emrat = 81.30056;
        for (double day : days) {
            const double jd0 = 2451536.5 + std::floor(day), jd1 = day - std::floor(day);
            struct Case {
                int target, centre, item, nsub;
                double factor;
            };
            // Item 9 is the Moon relative to the Earth. The EMB divides that vector by mass, so
            // the Earth sits at about -0.01215 of it and the Moon at 0.98785; their difference
            // restores the full vector, factor 1.
            const Case cases[] = {{1, 0, 0, 2, 1.0},
                                  {3, 0, 2, 1, 1.0},
                                  {10, 0, 10, 1, 1.0},
                                  {399, 3, 9, 2, -1 / (1 + emrat)},
                                  {301, 3, 9, 2, emrat / (1 + emrat)},
                                  {301, 399, 9, 2, 1.0}};
            for (const Case& c : cases) {
                double v[6];
                ASSERT_EQ(eph->computeOrder(jd0, jd1, c.target, c.centre, 38, 1, v), 1) << errors.last();
                for (int k = 0; k < 3; ++k) {
                    double rate;
                    const double want = c.factor * expected(c.item, c.nsub, day, k, &rate);
                    EXPECT_NEAR(v[k], want, 1e-12 * std::fabs(want)) << c.target << " day " << day;
                    // The tolerance leaves out the factor, so for the Earth it is about 82 times
                    // wider relative to the value than for the others.
                    EXPECT_NEAR(v[3 + k], c.factor * rate, 1e-12 * std::fabs(rate))
                        << c.target << " day " << day;
                }
            }
            double a[6];
            ASSERT_EQ(eph->orientOrder(jd0, jd1, 301, 52, 1, a), 1) << errors.last();
            for (int k = 0; k < 3; ++k) {
                double rate;
                EXPECT_NEAR(a[k], expected(12, 1, day, k, &rate), 1e-11);
                EXPECT_NEAR(a[3 + k], rate, 1e-12);
            }
        }
        double v[3];
        EXPECT_EQ(eph->computeOrder(2451536.5, 0, 2, 0, 38, 0, v), 0);   // Venus is absent
        // The last record ends at JD 2451600.5, which is still answered above as day 64; one day
        // more is not.
        EXPECT_EQ(eph->computeOrder(2451600.5, 1.0, 1, 0, 38, 0, v), 0); // after the last record
        EXPECT_EQ(eph->computeOrder(2451536.5, 0, NaifTTmTDB, NaifTimeCenter, 40, 0, v), 0); // no TT-TDB
        double clight = 0;
        EXPECT_EQ(eph->getConstant("CLIGHT", &clight), 1);
        EXPECT_EQ(clight, 299792.458);
    }
}

// INPOP: record length in the header, the TT-TDB item, coefficients in AU
// (UNITE = 0) scaled to km; TCB files and velocity series refused.
TEST(EphemerisJplFile, InpopUnitsTimeEphemerisAndRefusals) {
    auto inpop = [](double unite, double timesc, double format) {
        JplSpec s = deSpec(false);
        s.denum = 100;
        // One component of 2 coefficients in 2 sub-intervals takes 4 words, 366 to 369, hence a
        // KSIZER of 369.
        s.timeItem[0] = 366;
        s.timeItem[1] = 2;
        s.timeItem[2] = 2;
        // KSIZER has to stay first: the refusal loop below overwrites it through constants[0].
        s.constants = {{"KSIZER", 369}, {"UNITE", unite}, {"TIMESC", timesc}, {"FORMAT", format}};
        return s;
    };
    {
        TempFile file("inpop_au.dat", ephemtest::writeJpl(inpop(0, 0, 11)));
        CapturedErrors errors;
        auto eph = Ephemeris::open({file.path()});
        ASSERT_TRUE(eph) << errors.last();
        double v[6];
        ASSERT_EQ(eph->computeOrder(2451540.5, 0.25, 10, 0, 38, 1, v), 1) << errors.last();
        double rate;
        const double au = 149597870.691;
        // The value is about 3787.4 AU or 5.67e11 km, where one double step is about 1.2e-4 km, so
        // a tighter absolute tolerance would soon test only rounding.
        EXPECT_NEAR(v[0], au * expected(10, 1, 4.25, 0, &rate), 1e-3);
        EXPECT_NEAR(v[3], au * rate, 1e-14 * std::fabs(au * rate));
        ASSERT_EQ(eph->computeOrder(2451540.5, 0.25, 10, 0, 33, 0, v), 1); // back in AU (the file's AU)
        EXPECT_NEAR(v[0], expected(10, 1, 4.25, 0, nullptr), 1e-12);
        // TT-TDB in seconds, one component; 2 sub-intervals.
        ASSERT_EQ(eph->computeOrder(2451540.5, 20.0, NaifTTmTDB, NaifTimeCenter, 40, 1, v), 1)
            << errors.last();
        // Day 24 is the middle of the second sub-interval, so x = 0 and the value is the first
        // coefficient, 14011. The zero third coefficient lets cheb2 serve a series of only two.
        const double in = 24.0, L = 16.0;
        const double x = 2 * (in - L) / L - 1;
        const double c[3] = {coef(0, 13, 1, 0, 0), coef(0, 13, 1, 0, 1), 0.0};
        EXPECT_NEAR(v[0], cheb2(c, x), 1e-9);
        // The series gives a rate per day, while these flags ask for seconds, hence the 86400.
        EXPECT_NEAR(v[3], cheb2Derivative(c, x) * 2 / L / 86400, 1e-15);
        EXPECT_EQ(v[1], 0.0);
        EXPECT_EQ(v[2], 0.0);
        PositionRecord r;
        // Record indices start at 1, so the count itself is the index of the last record, where
        // the time ephemeris is listed.
        ASSERT_EQ(eph->getPositionRecordIndex(eph->getPositionRecordCount(), &r), 1);
        EXPECT_EQ(r.target, NaifTTmTDB);
        EXPECT_EQ(r.centre, NaifTimeCenter);
    }
    struct Refused {
        double unite, timesc, format;
        int ksizer;
        const char* message;
    };
    // Each row departs in one respect from a readable file: TIMESC, FORMAT, or a KSIZER one word
    // longer than the items fill.
    const Refused refused[] = {
        {1, 1, 11, 369, "is in TCB"}, {1, 0, 10, 369, "velocity series"}, {1, 0, 11, 370, "KSIZER"}};
    for (const Refused& r : refused) {
        JplSpec s = inpop(r.unite, r.timesc, r.format);
        s.constants[0].second = r.ksizer;
        TempFile file("inpop_bad.dat", ephemtest::writeJpl(s));
        CapturedErrors errors;
        EXPECT_FALSE(Ephemeris::open({file.path()}));
        EXPECT_NE(errors.last().find(r.message), std::string::npos) << errors.last();
        EXPECT_NE(errors.last().find(file.path()), std::string::npos);
    }
}

// DE430-style header extension: the TT-TDB item after the lunar mantle is
// used only when its offsets follow on from the librations; older files
// hold other bytes there, which are ignored.
TEST(EphemerisJplFile, HeaderExtensionForTimeEphemeris) {
    for (bool consistent : {true, false}) {
        JplSpec s = deSpec(true);
        s.denum = 430;
        // The mantle takes words 366 to 368 and TT-TDB 369 to 370, so the record grows from 365 to
        // 370 words only when the extension is real.
        s.ncoeffOverride = consistent ? 370 : 365;
        Bytes b = ephemtest::writeJpl(s);
        std::int32_t ext[6] = {366, 1, 1, 369, 2, 1}; // mantle, then TT-TDB
        if (!consistent)
            ext[0] = 1234;
        // Byte 2856 directly follows the libration triple. Values are copied in host byte order,
        // which matches this little-endian file only on a little-endian machine.
        std::memcpy(b.data() + 2856, ext, sizeof ext);
        const std::size_t rb = 8 * static_cast<std::size_t>(s.ncoeffOverride);
        // Skipped for the inconsistent file, whose 365-word records have no word 369: the copy
        // would land in the next record.
        for (int r = 0; consistent && r < s.records; ++r) {
            const double tt[2] = {1e-3 * (r + 1), 2e-4};
            // Two records, header and constants, precede the data; 368 is word 369 counted from
            // zero.
            std::memcpy(b.data() + (2 + r) * rb + 8 * 368, tt, sizeof tt);
        }
        TempFile file("de430.bin", b);
        CapturedErrors errors;
        auto eph = Ephemeris::open({file.path()});
        ASSERT_TRUE(eph) << errors.last();
        double v[3];
        // Day 40 lies 8 days into the second record, so x = 2 * 8 / 32 - 1 = -0.5 and the expected
        // value is 0.0019. The inconsistent file must still open but give no TT-TDB.
        EXPECT_EQ(eph->computeOrder(2451568.5, 8.0, NaifTTmTDB, NaifTimeCenter, 40, 0, v),
                  consistent ? 1 : 0);
        if (consistent) {
            EXPECT_NEAR(v[0], 2e-3 + 2e-4 * (-0.5), 1e-18);
        }
    }
}

TEST(EphemerisJplFile, DamagedFilesNameTheFile) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* message;
    };
    // Record size of the undamaged file in bytes. Data start at 2 * rb, so 3 * rb is the start
    // date of the second data record.
    const std::size_t rb = 365 * 8;
    auto putInt = [](Bytes& b, std::size_t at, std::int32_t v) { std::memcpy(b.data() + at, &v, 4); };
    auto putDouble = [](Bytes& b, std::size_t at, double v) { std::memcpy(b.data() + at, &v, 8); };
    // The numbers are chosen to break one check each: 380 constants exceed a 365-word record, and
    // an end date of 2451600.0 leaves 63.5 days, not a multiple of 32.
    const Case cases[] = {
        {"short header", [](Bytes& b) { b.resize(2000); }, "unknown format"},
        {"cut record", [&](Bytes& b) { b.resize(b.size() - rb / 2); }, "truncated"},
        {"no constants record", [&](Bytes& b) { b.resize(rb + 10); }, "truncated"},
        {"record date", [&](Bytes& b) { putDouble(b, 3 * rb, 2451500.5); }, "does not cover"},
        {"ncon above record", [&](Bytes& b) { putInt(b, 2676, 380); }, "do not fit"},
        {"item longer than the file", [&](Bytes& b) { putInt(b, 2700, 9000); }, "truncated"},
        {"record shorter than header",
         [&](Bytes& b) {
             // Both items must go: with either left, the record would still reach past word 356.
             // Without them it ends with the Sun at word 56, or 448 bytes.
             putInt(b, 2832, 0); // no nutations
             putInt(b, 2848, 0); // no librations
         },
         "shorter than its header"},
        {"negative layout", [&](Bytes& b) { putInt(b, 2696, -5); }, "layout of the Mercury"},
        {"span", [&](Bytes& b) { putDouble(b, 2668, -32.0); }, "time span"},
        {"span not whole", [&](Bytes& b) { putDouble(b, 2660, 2451600.0); }, "whole number of records"},
        {"emrat", [&](Bytes& b) { putDouble(b, 2688, 0.0); }, "mass ratio"},
    };
    for (const Case& c : cases) {
        // Written anew for each case, so that one damage cannot hide or cause the error expected
        // from another.
        Bytes b = ephemtest::writeJpl(deSpec(true));
        c.damage(b);
        TempFile file("damaged.405", b);
        CapturedErrors errors;
        EXPECT_FALSE(Ephemeris::open({file.path()})) << c.name;
        EXPECT_NE(errors.last().find(file.path()), std::string::npos) << c.name << ": " << errors.last();
        EXPECT_NE(errors.last().find(c.message), std::string::npos) << c.name << ": " << errors.last();
    }
}

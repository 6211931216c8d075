// SPK and binary PCK segments written by the test-side DAF writer with known
// coefficients: the expected values are the Chebyshev polynomials written out
// by hand, so they do not depend on the reader's recurrences.

#include "orvel/ephemfile/Ephemeris.h"

#include "ephemfile/support/FileWriters.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvel::ephemfile;
using ephemtest::CapturedErrors;
using ephemtest::DafSegment;
using ephemtest::DafSpec;
using ephemtest::TempFile;

namespace {

// Converts the days used in these tests to the seconds in which segments hold their times. Second
// 0 corresponds to JD 2451545.0, so a segment starting at day 8 starts at JD 2451553.0.
constexpr double kDay = 86400.0;

// Degree-3 Chebyshev sum written out: c0 + c1 x + c2 (2x^2 - 1) + c3 (4x^3 - 3x).
double cheb3(const double* c, double x) {
    return c[0] + c[1] * x + c[2] * (2 * x * x - 1) + c[3] * (4 * x * x * x - 3 * x);
}
// Derivative with respect to the normalised x, not to time. Callers divide by the half-length of
// the record in seconds to get a velocity.
double cheb3Derivative(const double* c, double x) {
    return c[1] + 4 * c[2] * x + c[3] * (12 * x * x - 3);
}

// Coefficients that differ per record, component and degree.
double coefficient(int i, int k, int j) {
    // The sign alternates with the degree and the size falls as 1 / (j + 1), so a swapped index
    // changes the sum. For i = 1, k = 0, j = 1 it gives -(1000 + 10) / 2 = -505.
    return (1000.0 * (k + 1) + 10.0 * i) / (j + 1) * (j % 2 ? -1 : 1);
}

// A type 2 segment of 4 records of 8 days from ET 0, 4 coefficients.
DafSegment type2Segment(int target, int centre, double startDay = 0, int records = 4,
                        ephemtest::CoefficientFn coef = coefficient) {
    DafSegment s;
    s.target = target;
    s.centre = centre;
    s.type = 2;
    s.startSec = startDay * kDay;
    s.endSec = (startDay + 8.0 * records) * kDay;
    // The arguments after the start are record length, record count, coefficients per component
    // and components. The array must agree with startSec and endSec above: 4 records of 8 days end
    // at day 32.
    s.array = ephemtest::chebyshevArray(startDay * kDay, 8 * kDay, records, 4, 3, coef);
    return s;
}

// A segment with one constant position (value) for every component.
DafSegment constantSegment(int target, int centre, double value, double startDay, double endDay) {
    DafSegment s;
    s.target = target;
    s.centre = centre;
    s.startSec = startDay * kDay;
    s.endSec = endDay * kDay;
    // One record with one coefficient: the degree 0 polynomial is 1, so the coefficient is the
    // position at every date of the span. The components are value, 2 * value and 3 * value.
    s.array = ephemtest::chebyshevArray(startDay * kDay, (endDay - startDay) * kDay, 1, 1, 3,
                                        [&](int, int k, int) { return value * (k + 1); });
    return s;
}

// The check here is not fatal and a null pointer can be returned, so callers assert the result
// before they dereference it.
std::unique_ptr<Ephemeris> openOne(const TempFile& f, CapturedErrors& errors) {
    auto eph = Ephemeris::open({f.path()});
    EXPECT_TRUE(eph) << errors.last();
    return eph;
}

// Returns the x component alone. The NAN start values make a failed query miss any expected number
// as well, since NAN compares unequal to everything.
double position(const Ephemeris& eph, double jd0, double jd1, int target, int centre) {
    double v[3] = {NAN, NAN, NAN};
    EXPECT_EQ(eph.computeOrder(jd0, jd1, target, centre, 38, 0, v), 1);
    return v[0];
}

} // namespace

// Type 2 in both byte orders: record boundaries (the record that starts
// there), the end of the segment (the last record), and two-part dates.
TEST(EphemerisSyntheticSpk, Type2BothByteOrders) {
    struct Date {
        double jd0, jd1;
    };
    // Days 8 and 32 are the edges: 2451553.0 + 0.0 and 2451552.5 + 0.5 are the same instant, the
    // start of record 1, and 2451577.0 is the end of the segment. The negative second part gives
    // day 15, and the long fraction is one millisecond short of a full day.
    const Date dates[] = {
        {2451545.0, 0.0},  {2451545.0, 3.25}, {2451553.0, 0.0},  {2451552.5, 0.5},
        {2451570.0, 0.75}, {2451577.0, 0.0},  {2451560.5, -0.5}, {2451561.0, 0.999999988425926}};
    for (bool little : {true, false}) {
        DafSpec spec;
        spec.littleEndian = little;
        spec.segments = {type2Segment(1001, 0)};
        TempFile file(little ? "t2_le.bsp" : "t2_be.bsp", ephemtest::writeDaf(spec));
        CapturedErrors errors;
        auto eph = openOne(file, errors);
        ASSERT_TRUE(eph);
        for (const Date& d : dates) {
            const double days = (d.jd0 - 2451545.0) + d.jd1;
            // Day 8 gives record 1, so a shared boundary belongs to the record that starts there.
            // Day 32 gives 4, which does not exist; the last record is used instead, at x = (32 -
            // 28) / 4 = 1.
            int rec = static_cast<int>(std::floor(days / 8));
            if (rec == 4)
                rec = 3;
            // Maps the record onto [-1, 1] around its midpoint: day 15 lies in record 1 with
            // midpoint 12, so x = 0.75.
            const double x = (days - (rec * 8 + 4)) / 4;
            double v[6];
            ASSERT_EQ(eph->computeOrder(d.jd0, d.jd1, 1001, 0, 42, 1, v), 1) << errors.last();
            for (int k = 0; k < 3; ++k) {
                double c[4];
                for (int j = 0; j < 4; ++j)
                    c[j] = coefficient(rec, k, j);
                EXPECT_NEAR(v[k], cheb3(c, x), 1e-11) << little << " " << days;
                // Chain rule: x changes by 1 over 4 days, so dividing by 4 * kDay turns the
                // derivative in x into km/s.
                EXPECT_NEAR(v[3 + k], cheb3Derivative(c, x) / (4 * kDay), 1e-16) << little << " " << days;
            }
        }
    }
}

// Type 3 takes the velocity from its own series; type 20 integrates the
// velocity series from the midpoint value.
TEST(EphemerisSyntheticSpk, Type3AndType20) {
    DafSegment t3;
    t3.target = 1003;
    t3.centre = 0;
    t3.type = 3;
    t3.startSec = 0;
    t3.endSec = 16 * kDay;
    // Six components: k = 0 to 2 are the position and 3 to 5 the velocity. The velocity series is
    // not the derivative of the position series, so a reader that differentiated the position
    // would fail the check below.
    t3.array = ephemtest::chebyshevArray(0, 16 * kDay, 1, 4, 6, coefficient);

    // Type 20: distances in units of 1000 km, velocities per day; 2 records of
    // 10 days from JD 2451545.0 - 0.25; degree 2.
    const double scale = 1000.0, tscale = kDay;
    // Degrees 0 to 2 are velocity coefficients, and j = 3 is the position at the midpoint of the
    // record. For i = 1, k = 0 the velocity terms are 2, 3, 4 and the midpoint value is 501.
    auto coef20 = [](int i, int k, int j) { return j == 3 ? 500.0 * (k + 1) + i : (k + 1.0) * (j + 1) + i; };
    DafSegment t20;
    t20.target = 1020;
    t20.centre = 0;
    t20.type = 20;
    t20.startSec = -0.25 * kDay;
    t20.endSec = 19.75 * kDay;
    // The start date is given in two parts, 2451544.0 + 0.75, which is the same instant as
    // startSec, a quarter day before ET 0.
    t20.array = ephemtest::chebyshevVelocityArray(scale, tscale, 2451544.0, 0.75, 10.0, 2, 2, coef20);

    DafSpec spec;
    spec.segments = {t3, t20};
    TempFile file("t3_t20.bsp", ephemtest::writeDaf(spec));
    CapturedErrors errors;
    auto eph = openOne(file, errors);
    ASSERT_TRUE(eph);

    double v[6];
    ASSERT_EQ(eph->computeOrder(2451545.0, 5.0, 1003, 0, 42, 1, v), 1) << errors.last();
    // The single record spans days 0 to 16, so day 5 gives x = -0.375.
    const double x = (5.0 - 8.0) / 8.0;
    for (int k = 0; k < 3; ++k) {
        double c[4], cv[4];
        for (int j = 0; j < 4; ++j) {
            c[j] = coefficient(0, k, j);
            cv[j] = coefficient(0, 3 + k, j);
        }
        EXPECT_NEAR(v[k], cheb3(c, x), 1e-11);
        EXPECT_NEAR(v[3 + k], cheb3(cv, x), 1e-11);
    }

    // Day 4.75 is the midpoint of record 0, 9.75 the boundary where record 1 takes over with s =
    // -1, and 19.75 the end of the segment, where s = 1 in record 1.
    for (double day : {0.0, 4.75, 9.75, 12.0, 19.75}) {
        ASSERT_EQ(eph->computeOrder(2451545.0, day, 1020, 0, 42, 1, v), 1) << errors.last();
        const double fromStart = day + 0.25;
        int rec = static_cast<int>(std::floor(fromStart / 10));
        if (rec == 2)
            rec = 1;
        const double s = (fromStart - (rec * 10 + 5)) / 5;
        const double radiusSec = 5 * kDay;
        for (int k = 0; k < 3; ++k) {
            const double c0 = coef20(rec, k, 0), c1 = coef20(rec, k, 1), c2 = coef20(rec, k, 2);
            const double vel = c0 + c1 * s + c2 * (2 * s * s - 1);
            // Antiderivatives of 1, s and 2s^2 - 1, each zero at s = 0. At the midpoint the
            // integral vanishes and the position is the stored midpoint value times the scale.
            const double integral = c0 * s + c1 * s * s / 2 + c2 * (2 * s * s * s / 3 - s);
            // The integral is in units of s, so it is multiplied by the half-length of the record
            // expressed in the segment's time unit: 5 days / 1 day = 5.
            EXPECT_NEAR(v[k], scale * (coef20(rec, k, 3) + radiusSec / tscale * integral), 1e-8) << day;
            EXPECT_NEAR(v[3 + k], scale / tscale * vel, 1e-14) << day;
        }
    }
}

// PCK types 2 and 20 give Euler angles and rates the same way.
TEST(EphemerisSyntheticSpk, BinaryPckTypes2And20) {
    DafSegment p2 = type2Segment(3000, 0);
    p2.frame = 1;
    DafSegment p20;
    p20.target = 3020;
    p20.frame = 1;
    p20.type = 20;
    p20.startSec = 0;
    p20.endSec = 10 * kDay;
    // Degree 1 and one record: the rate coefficients are 1 + k and 2 + k, and j = 2 holds the
    // midpoint angle 0.5 * k. The scale of 1e-3 applies to both angle and rate.
    p20.array =
        ephemtest::chebyshevVelocityArray(1e-3, kDay, 2451545.0, 0.0, 10.0, 1, 1,
                                          [](int, int k, int j) { return j == 2 ? 0.5 * k : 1.0 + k + j; });
    for (bool little : {true, false}) {
        DafSpec spec;
        spec.pck = true;
        spec.littleEndian = little;
        spec.segments = {p2, p20};
        TempFile file(little ? "p_le.bpc" : "p_be.bpc", ephemtest::writeDaf(spec));
        CapturedErrors errors;
        auto eph = openOne(file, errors);
        ASSERT_TRUE(eph);
        double v[6];
        ASSERT_EQ(eph->orientOrder(2451545.0, 10.0, 3000, 56, 1, v), 1) << errors.last(); // rad, rad/s
        // Day 10 falls in record 1, days 8 to 16 with midpoint 12, hence x = -0.5.
        const double x = (10.0 - 12.0) / 4.0;
        for (int k = 0; k < 3; ++k) {
            double c[4];
            for (int j = 0; j < 4; ++j)
                c[j] = coefficient(1, k, j);
            EXPECT_NEAR(v[k], cheb3(c, x), 1e-11);
            EXPECT_NEAR(v[3 + k], cheb3Derivative(c, x) / (4 * kDay), 1e-16);
        }
        ASSERT_EQ(eph->orientOrder(2451545.0, 7.5, 3020, 52, 1, v), 1) << errors.last(); // rad, rad/day
        // With s = 0.5 and k = 0 the angle is 1e-3 * 5 * (0.5 + 0.25) = 0.00375 rad and the rate
        // 1e-3 * (1 + 1) = 0.002 rad/day. The rate needs no division by kDay because the segment's
        // own time unit is the day.
        const double s = (7.5 - 5.0) / 5.0;
        for (int k = 0; k < 3; ++k) {
            const double c0 = 1.0 + k, c1 = 2.0 + k;
            EXPECT_NEAR(v[k], 1e-3 * (0.5 * k + 5.0 * (c0 * s + c1 * s * s / 2)), 1e-15);
            EXPECT_NEAR(v[3 + k], 1e-3 * (c0 + c1 * s), 1e-15);
        }
        OrientationRecord r;
        // Record indices start at 1 and follow the order of the segments in the file, so 2 is the
        // type 20 segment. Its span comes back as Julian dates.
        ASSERT_EQ(eph->getOrientRecordIndex(2, &r), 1);
        EXPECT_EQ(r.target, 3020);
        EXPECT_EQ(r.firstJD, 2451545.0);
        EXPECT_EQ(r.lastJD, 2451555.0);
    }
}

// Where segments of one body overlap, the last file opened wins, then the
// last segment of that file, whatever the centre of the masked segment.
TEST(EphemerisSyntheticSpk, PriorityOfOverlappingSegments) {
    DafSpec a, b;
    a.segments = {constantSegment(1000, 0, 1.0, 0, 100), constantSegment(1000, 0, 3.0, 80, 90)};
    b.segments = {constantSegment(1000, 0, 2.0, 50, 150)};
    b.littleEndian = false;
    TempFile fa("prio_a.bsp", ephemtest::writeDaf(a));
    TempFile fb("prio_b.bsp", ephemtest::writeDaf(b));
    CapturedErrors errors;
    // The same two files in both orders, so that the order of opening alone decides between values
    // 1 or 3 and value 2 where they overlap.
    auto ab = Ephemeris::open({fa.path(), fb.path()});
    auto ba = Ephemeris::open({fb.path(), fa.path()});
    ASSERT_TRUE(ab && ba) << errors.last();
    struct Case {
        const Ephemeris* eph;
        double day, want;
    };
    // Day 85 is covered by all three segments: with b last the answer is 2, with a last it is 3,
    // from the later segment of a. Days 50 and 100 show that both ends of a span belong to it; at
    // 100.5 the lookup falls back to b.
    const Case cases[] = {{ab.get(), 25, 1}, {ab.get(), 75, 2},  {ab.get(), 85, 2},   {ab.get(), 125, 2},
                          {ba.get(), 25, 1}, {ba.get(), 75, 1},  {ba.get(), 85, 3},   {ba.get(), 125, 2},
                          {ab.get(), 50, 2}, {ba.get(), 100, 1}, {ba.get(), 100.5, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(position(*c.eph, 2451545.0, c.day, 1000, 0), c.want) << c.day;

    // A later segment with another centre masks the earlier one: 1000 is
    // then 5 km (x) from body 1100, itself 10 km from 0.
    DafSpec m;
    m.segments = {constantSegment(1000, 0, 1.0, 0, 100), constantSegment(1100, 0, 10.0, 0, 100),
                  constantSegment(1000, 1100, 5.0, 40, 60)};
    TempFile fm("mask.bsp", ephemtest::writeDaf(m));
    auto mask = Ephemeris::open({fm.path()});
    ASSERT_TRUE(mask);
    // At day 50 the last segment applies, so the chain is 1000 to 1100 to 0, or 5 + 10. At day 30
    // that segment does not cover the date and the direct one gives 1.
    EXPECT_EQ(position(*mask, 2451545.0, 50, 1000, 0), 15.0);
    EXPECT_EQ(position(*mask, 2451545.0, 30, 1000, 0), 1.0);
    EXPECT_EQ(position(*mask, 2451545.0, 50, 1000, 1100), 5.0);
    // No segment links the pair directly at day 30, so both are taken relative to 0: 1 - 10 = -9.
    EXPECT_EQ(position(*mask, 2451545.0, 30, 1000, 1100), -9.0);
}

// Chains to the first common body, reversed pairs, several summary records,
// and the failures of unlinked bodies and loops.
TEST(EphemerisSyntheticSpk, Chains) {
    DafSpec spec;
    spec.summariesPerRecord = 2; // three summary records
    // Body 1000 is the common centre of 2000 and 3000, and itself hangs from 0. The chain of 5000
    // stops at 5001, and 6000 and 6001 name each other as centre.
    spec.segments = {constantSegment(2000, 1000, 7.0, 0, 100),  constantSegment(1000, 0, 100.0, 0, 100),
                     constantSegment(3000, 1000, 11.0, 0, 100), constantSegment(5000, 5001, 1.0, 0, 100),
                     constantSegment(6000, 6001, 1.0, 0, 100),  constantSegment(6001, 6000, 2.0, 0, 100)};
    TempFile file("chains.bsp", ephemtest::writeDaf(spec));
    CapturedErrors errors;
    auto eph = openOne(file, errors);
    ASSERT_TRUE(eph);
    EXPECT_EQ(eph->getPositionRecordCount(), 6);
    struct Case {
        int target, centre;
        double want;
    };
    // The pair 2000 and 3000 meets at 1000, giving 7 - 11 = -4. A body relative to itself is zero,
    // even body 0, which is the target of no segment.
    const Case cases[] = {{2000, 1000, 7},  {1000, 2000, -7}, {2000, 0, 107},  {0, 2000, -107},
                          {2000, 3000, -4}, {3000, 2000, 4},  {2000, 2000, 0}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(position(*eph, 2451545.0, 1.0, c.target, c.centre), c.want) << c.target << " " << c.centre;

    struct Failure {
        int target, centre;
        const char* message;
    };
    const Failure failures[] = {
        {5000, 0, "link body 5000 to body 0 by no chain"},
        {4000, 0, "hold no position of body 4000"},
        {6000, 0, "form a loop"},
    };
    for (const Failure& f : failures) {
        errors.clear();
        // A value no segment could produce here, so that a write to the output on failure shows
        // up.
        double v[3] = {-1, -1, -1};
        EXPECT_EQ(eph->computeOrder(2451545.0, 1.0, f.target, f.centre, 38, 0, v), 0);
        EXPECT_NE(errors.last().find(f.message), std::string::npos) << errors.last();
        EXPECT_EQ(v[0], -1); // outputs untouched
    }
    errors.clear();
    double v[3];
    // This date is day 100.5, half a day past the end of the segments, and the message must quote
    // it.
    EXPECT_EQ(eph->computeOrder(2451645.5, 0.0, 2000, 0, 38, 0, v), 0); // after the span
    EXPECT_NE(errors.last().find("2451645.5"), std::string::npos) << errors.last();
}

// The time ephemeris TT-TDB stored as target 1000000001 relative to
// 1000000000, in three-component and in one-component layouts.
TEST(EphemerisSyntheticSpk, TimeEphemeris) {
    DafSegment three = constantSegment(1000000001, 1000000000, 1e-3, 0, 50);
    DafSegment one;
    one.target = 1000000001;
    one.centre = 1000000000;
    one.startSec = 50 * kDay;
    one.endSec = 100 * kDay;
    // One record, then the four closing numbers of the segment. The record holds midpoint 75 days,
    // radius 25 days and the coefficients 2e-3 and 1e-3, which are the 4 values counted by RSIZE.
    // Then come the start, the record length, RSIZE and the record count.
    one.array = {75 * kDay, 25 * kDay, 2e-3, 1e-3, 50 * kDay, 50 * kDay, 4, 1}; // RSIZE 4: one series
    DafSpec spec;
    spec.segments = {three, one};
    TempFile file("time.bsp", ephemtest::writeDaf(spec));
    CapturedErrors errors;
    auto eph = openOne(file, errors);
    ASSERT_TRUE(eph);
    double v[6];
    ASSERT_EQ(eph->computeOrder(2451545.0, 10.0, NaifTTmTDB, NaifTimeCenter, 40, 0, v), 1) << errors.last();
    EXPECT_EQ(v[0], 1e-3);
    // Day 87.5 gives x = (87.5 - 75) / 25 = 0.5, so the value is 2e-3 + 0.5 * 1e-3. The components
    // absent from a one-series segment must come back as zero, and the rate is the slope over the
    // radius in seconds.
    ASSERT_EQ(eph->computeOrder(2451545.0, 87.5, NaifTTmTDB, NaifTimeCenter, 40, 1, v), 1) << errors.last();
    EXPECT_NEAR(v[0], 2e-3 + 0.5e-3, 1e-18);
    EXPECT_EQ(v[1], 0.0);
    EXPECT_EQ(v[2], 0.0);
    EXPECT_NEAR(v[3], 1e-3 / (25 * kDay), 1e-22);
    ASSERT_EQ(eph->computeOrder(2451545.0, 10.0, NaifTTmTDB, NaifTimeCenter, 36, 0, v), 1); // in days
    EXPECT_EQ(v[0], 1e-3 / kDay);
}

// Files and segments in TCB are refused when opened; segment types the
// reader does not evaluate fail when a query reaches them, and still mask.
TEST(EphemerisSyntheticSpk, TcbRefusedAndUnsupportedTypes) {
    for (int type : {102, 103, 120}) {
        // An ordinary segment in which the type number alone is changed, so the refusal rests on
        // that number.
        DafSegment s = constantSegment(1000, 0, 1.0, 0, 10);
        s.type = type;
        DafSpec spec;
        spec.segments = {s};
        TempFile file("tcb.bsp", ephemtest::writeDaf(spec));
        CapturedErrors errors;
        EXPECT_FALSE(Ephemeris::open({file.path()}));
        EXPECT_NE(errors.last().find("is in TCB"), std::string::npos) << errors.last();
        EXPECT_NE(errors.last().find(file.path()), std::string::npos);
    }
    {
        DafSpec spec;
        // Here the type is left alone and the target identifies the time scale, so the check
        // cannot rely on segment types.
        spec.segments = {constantSegment(NaifTCGmTCB, NaifTimeCenter, 1.0, 0, 10)};
        TempFile file("tcb2.bsp", ephemtest::writeDaf(spec));
        CapturedErrors errors;
        EXPECT_FALSE(Ephemeris::open({file.path()}));
        EXPECT_NE(errors.last().find("TCB"), std::string::npos) << errors.last();
    }
    DafSegment unsupported = constantSegment(1000, 0, 1.0, 0, 10);
    unsupported.type = 13;
    DafSegment otherFrame = constantSegment(1001, 0, 1.0, 0, 10);
    otherFrame.frame = 17;
    DafSpec spec;
    // The type 13 segment comes after the valid one for the same body and covers days 0 to 10. At
    // day 5 the query must therefore fail instead of falling back to the earlier segment, while
    // day 50 is still answered.
    spec.segments = {constantSegment(1000, 0, 1.0, 0, 100), unsupported, otherFrame};
    TempFile file("unsupported.bsp", ephemtest::writeDaf(spec));
    CapturedErrors errors;
    auto eph = openOne(file, errors);
    ASSERT_TRUE(eph);
    double v[3];
    EXPECT_EQ(eph->computeOrder(2451545.0, 5.0, 1000, 0, 38, 0, v), 0);
    EXPECT_NE(errors.last().find("has type 13"), std::string::npos) << errors.last();
    EXPECT_EQ(eph->computeOrder(2451545.0, 50.0, 1000, 0, 38, 0, v), 1);
    EXPECT_EQ(eph->computeOrder(2451545.0, 5.0, 1001, 0, 38, 0, v), 0);
    EXPECT_NE(errors.last().find("frame 17"), std::string::npos) << errors.last();
}

// Unit flags and orders: what is accepted, and what fails with a message.
TEST(EphemerisSyntheticSpk, UnitFlagsAndOrders) {
    DafSpec spec;
    spec.segments = {constantSegment(1000, 0, 149597870.7, 0, 100)};
    TempFile file("units.bsp", ephemtest::writeDaf(spec));
    CapturedErrors errors;
    auto eph = openOne(file, errors);
    ASSERT_TRUE(eph);
    double v[6];
    ASSERT_EQ(eph->computeOrder(2451545.0, 1.0, 1000, 0, UseNaifId + UnitAu + UnitDay, 0, v), 1);
    EXPECT_EQ(v[0], 1.0); // no "AU" constant: 149597870.7 km
    struct Bad {
        int unit, order;
    };
    // At order 1, 32 + 2 holds neither 4 nor 8 and 32 + 2 + 4 + 8 holds both. Flags 38 are
    // accepted at order 0 elsewhere in these tests, so orders 2 and -1 fail on the order itself.
    const Bad bad[] = {{2 + 4, 0}, {32, 0},  {32 + 1 + 2, 0}, {32 + 2, 1}, {32 + 2 + 4 + 8, 1},
                       {38, 2},    {38, -1}, {38 + 64, 0},    {0, 0}};
    for (const Bad& b : bad) {
        errors.clear();
        EXPECT_EQ(eph->computeOrder(2451545.0, 1.0, 1000, 0, b.unit, b.order, v), 0)
            << b.unit << " " << b.order;
        // Exactly one message per failed call: a silent failure and a doubled report both break
        // this.
        EXPECT_EQ(errors.messages().size(), 1u) << b.unit;
    }
    const Bad badOrient[] = {{32 + 4, 0}, {16 + 4, 0}, {32 + 16, 1}, {52, 3}};
    for (const Bad& b : badOrient) {
        errors.clear();
        EXPECT_EQ(eph->orientOrder(2451545.0, 1.0, 301, b.unit, b.order, v), 0) << b.unit;
        EXPECT_EQ(errors.messages().size(), 1u);
    }
    errors.clear();
    // The same flags and order work on a file that has orientations, so the error must concern the
    // body.
    EXPECT_EQ(eph->orientOrder(2451545.0, 1.0, 301, 52, 0, v), 0);
    EXPECT_NE(errors.last().find("no orientation of body 301"), std::string::npos) << errors.last();
}

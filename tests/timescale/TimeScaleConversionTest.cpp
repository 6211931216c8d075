// The fixed time-scale relations and the UTC conversions of the SOFA TAI-UTC
// model, against astropy/ERFA (ref/timescale_conversions.py) and the
// leap-second days of IERS Bulletin C.
#include "orvel/timescale/TimeScaleConversion.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/TAImUTCModel.h"
#include "orvel/timescale/UT1mTTModel.h"

#include "timescale/CsvTable.h"
#include "timescale/DiffSeconds.h"
#include "timescale/ErrorOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

namespace orvel {
namespace {

// Serves both as a model value and as the mark of an expected undefined result; it has to be
// tested with isnan, since NaN equals nothing.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using test::diffSeconds;
using test::errorOf;

// A day pair is a whole number plus a fraction from 0 up to 1, and conversions must return it in
// that form. 32.184 s is 0.0003725 day. On the way back 0.0001 - 0.0003725 is negative, so one day
// is borrowed: 2451544 and 0.9997275.
TEST(TimeScaleConversion, TaiAndTtDifferBy32184Milliseconds) {
    const JulianDay<TT> tt = convertTimeScale(JulianDay<TAI>(JulianDayRaw{2451545.0, 0.0}, TAI()), TT());
    EXPECT_EQ(tt.date1(), 2451545.0);
    EXPECT_EQ(tt.date2(), 0.0003725);
    const JulianDay<TAI> tai = convertTimeScale(JulianDay<TT>(JulianDayRaw{2451545.0, 0.0001}, TT()), TAI());
    EXPECT_EQ(tai.date1(), 2451544.0);
    EXPECT_EQ(tai.date2(), 0.9997275);
    // Malformed and undefined pairs.
    EXPECT_EQ(errorOf([] {
                  convertTimeScale(JulianDay<TAI>(JulianDayRaw{2451545.5, 0.0}, TAI()), TT());
              }),
              "src/timescale/juliandayraw (74): jdr[0]=2451545.500000 is not an integer");
    // A default-constructed day is NaN and passes through as undefined; it is not reported as
    // malformed like the half-day pair above.
    EXPECT_TRUE(std::isnan(convertTimeScale(JulianDay<TT>(), TAI()).date2()));
}

// TT -> TCG and TDB -> TCB against astropy (which calls eraTttcg, eraTdbtcb).
// Tolerance 2e-16 day (17 ps): the rounding of the fraction; astropy splits
// the pair differently (its second part may be negative).
TEST(TimeScaleConversion, CoordinateTimesAgainstAstropy) {
    const test::CsvTable t = test::readCsv("timescale_fixed.csv");
    // Counts the rows that were really compared. A row of another kind matches neither branch and
    // would otherwise be skipped without notice.
    int rows = 0;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const std::string kind = t.rows[i][0];
        // Columns 1 and 2 hold the input pair, columns 3 and 4 the pair expected after the
        // conversion.
        const JulianDayRaw in{t.number(i, 1), t.number(i, 2)};
        const double o1 = t.number(i, 3);
        const double o2 = t.number(i, 4);
        SCOPED_TRACE(kind + " at " + t.rows[i][1] + " + " + t.rows[i][2]);
        if (kind == "TT_TCG") {
            const JulianDay<TCG> tcg = convertTimeScale(JulianDay<TT>(in, TT()), TCG());
            EXPECT_NEAR(diffSeconds(tcg.data(), o1, o2), 0.0, 2e-11);
            // Back to TT: the day it started from, within the rounding.
            const JulianDay<TT> back = convertTimeScale(tcg, TT());
            EXPECT_NEAR(diffSeconds(back.data(), in[0], in[1]), 0.0, 2e-11);
            ++rows;
        } else if (kind == "TDB_TCB") {
            const JulianDay<TCB> tcb = convertTimeScale(JulianDay<TDB>(in, TDB()), TCB());
            EXPECT_NEAR(diffSeconds(tcb.data(), o1, o2), 0.0, 2e-11);
            const JulianDay<TDB> back = convertTimeScale(tcb, TDB());
            EXPECT_NEAR(diffSeconds(back.data(), in[0], in[1]), 0.0, 2e-11);
            ++rows;
        }
    }
    EXPECT_EQ(rows, 10) << "reference table incomplete";
    // The values of J2000 to the last digit printed by astropy.
    const JulianDay<TCG> tcg = convertTimeScale(JulianDay<TT>(JulianDayRaw{2451545.0, 0.0}, TT()), TCG());
    EXPECT_EQ(tcg.date1(), 2451545.0);
    // Such a tight bound is possible because the fraction is kept apart from the day number. A
    // single double near 2451545 resolves just about 4.7e-10 day, or 40 microseconds.
    EXPECT_NEAR(tcg.date2(), 5.85455192154085e-06, 1e-19);
    const JulianDay<TCB> tcb = convertTimeScale(JulianDay<TDB>(JulianDayRaw{2451545.0, 0.0}, TDB()), TCB());
    EXPECT_EQ(tcb.date1(), 2451545.0);
    EXPECT_NEAR(tcb.date2(), 1.3025216745659132e-04, 1e-18);
}

TEST(TimeScaleConversion, AtT0) {
    // This is 1977-01-01 00:00:32.184, where TT and TCG agree by definition. The rate term is then
    // zero, so the pair must come back exactly and not merely within a tolerance.
    const JulianDayRaw t0{2443144.0, 0.5003725};
    const JulianDay<TCG> tcg = convertTimeScale(JulianDay<TT>(t0, TT()), TCG());
    EXPECT_EQ(tcg.date1(), t0[0]);
    EXPECT_EQ(tcg.date2(), t0[1]);
    // TDB = T0 + TDB0: 65.5 microseconds earlier.
    const JulianDay<TDB> tdb = convertTimeScale(JulianDay<TCB>(t0, TCB()), TDB());
    EXPECT_NEAR(diffSeconds(tdb.data(), t0[0], t0[1]), -6.55e-5, 1e-11);
    // The difference to T0 is computed before the pair is checked, and an
    // undefined day stays undefined.
    EXPECT_THROW(convertTimeScale(JulianDay<TCB>(JulianDayRaw{2443144.0, 1.5}, TCB()), TDB()),
                 std::logic_error);
    EXPECT_TRUE(std::isnan(convertTimeScale(JulianDay<TT>(), TCG()).date1()));
}

// Models that return a constant, and count their evaluations.
struct ConstantTTmTDB : GeocentricTTmTDBModelChild<ConstantTTmTDB> {
    // The offset in seconds that the model returns for every date, so the expected shift is known
    // without any series.
    double c_s;
    explicit ConstantTTmTDB(double c) : c_s(c) {}
    ScalarQuantity<double, Second> computeModel(const JulianDay<TDB>&) const {
        return ScalarQuantity<double, Second>(c_s);
    }
};
struct ConstantUT1mTT : UT1mTTModelChild<ConstantUT1mTT> {
    double c_s;
    explicit ConstantUT1mTT(double c) : c_s(c) {}
    ScalarQuantity<double, Second> computeModel(const JulianDay<TT>&) const {
        return ScalarQuantity<double, Second>(c_s);
    }
    // The same constant for UT1 dates makes the shift back the exact opposite of the shift
    // forward.
    ScalarQuantity<double, Second> computeModel(const JulianDay<UT1>&) const {
        return ScalarQuantity<double, Second>(c_s);
    }
};

TEST(TimeScaleConversion, ModelOffsetsAreAddedAndRemoved) {
    const JulianDayRaw j{2451545.0, 0.25};
    // The last offset tests the carry over whole days: 0.25 + 2.5 gives two days and 0.75, and
    // 0.25 - 2.5 gives three days back and 0.75.
    for (double c : {0.0, 0.0016, -69.184, 86400.0 * 2.5}) {
        SCOPED_TRACE(c);
        const ConstantTTmTDB ttmtdb(c);
        // The models return TT-TDB and UT1-TT, so the offset is added on the way to TT here and to
        // UT1 below, and subtracted in the opposite directions.
        EXPECT_NEAR(diffSeconds(convertTimeScale(JulianDay<TDB>(j, TDB()), TT(), ttmtdb).data(), j[0], j[1]),
                    c, 1e-9);
        EXPECT_NEAR(diffSeconds(convertTimeScale(JulianDay<TT>(j, TT()), TDB(), ttmtdb).data(), j[0], j[1]),
                    -c, 1e-9);
        const ConstantUT1mTT ut1mtt(c);
        EXPECT_NEAR(diffSeconds(convertTimeScale(JulianDay<TT>(j, TT()), UT1(), ut1mtt).data(), j[0], j[1]),
                    c, 1e-9);
        EXPECT_NEAR(diffSeconds(convertTimeScale(JulianDay<UT1>(j, UT1()), TT(), ut1mtt).data(), j[0], j[1]),
                    -c, 1e-9);
    }
    const ConstantUT1mTT ut1mtt(-69.0);
    EXPECT_THROW(convertTimeScale(JulianDay<TT>(JulianDayRaw{2451545.0, -0.25}, TT()), UT1(), ut1mtt),
                 std::logic_error);
    // The model returns a finite value here, so the NaN comes from the undefined date itself.
    EXPECT_TRUE(std::isnan(convertTimeScale(JulianDay<UT1>(), TT(), ut1mtt).date2()));
}

// TT -> TDB inverts the model's TDB form: f = compute(TT - f), at most 11
// evaluations, converged when two estimates differ by at most 2^-52 s.
struct CountingTTmTDB : GeocentricTTmTDBModelChild<CountingTTmTDB> {
    // Maps the number of the evaluation, counted from 1, to the returned TT-TDB in seconds. The
    // date is ignored, which lets a test script the sequence of estimates.
    std::function<double(int)> law;
    // Mutable because computeModel is const; it is increased before law is called, so the first
    // call sees 1.
    mutable int evaluations = 0;
    explicit CountingTTmTDB(std::function<double(int)> f) : law(std::move(f)) {}
    ScalarQuantity<double, Second> computeModel(const JulianDay<TDB>&) const {
        return ScalarQuantity<double, Second>(law(++evaluations));
    }
};

TEST(TimeScaleConversion, TTToTDBCountsTheModelEvaluations) {
    const JulianDay<TT> j(JulianDayRaw{2451545.0, 0.25}, TT());
    struct Case {
        const char* name;
        std::function<double(int)> law;
        int evaluations;
        // The expected TDB-TT, hence the opposite sign to the value law returns.
        double shift_s;
    };
    // The counts follow from a first estimate of zero. A zero law agrees with it at once; a
    // constant needs a second evaluation to repeat 1.6e-3; a NaN ends the iteration after one
    // evaluation and becomes an undefined day, not an error.
    const Case cases[] = {
        {"zero", [](int) { return 0.0; }, 1, 0.0},
        {"constant", [](int) { return 1.6e-3; }, 2, -1.6e-3},
        {"NaN", [](int) { return kNaN; }, 1, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case starts its count at zero.
        const CountingTTmTDB model(c.law);
        const JulianDay<TDB> tdb = convertTimeScale(j, TDB(), model);
        EXPECT_EQ(model.evaluations, c.evaluations);
        if (std::isnan(c.shift_s)) {
            EXPECT_TRUE(std::isnan(tdb.date2()));
        } else {
            EXPECT_NEAR(diffSeconds(tdb.data(), j.date1(), j.date2()), c.shift_s, 1e-11);
        }
    }
    // Odd evaluations give 2e-3 and even ones -2e-3, so successive estimates stay 4e-3 s apart.
    // The eleventh is odd, which is why the message shows the positive value as the last and the
    // negative one as the previous.
    const CountingTTmTDB divergent([](int n) { return n % 2 ? 2e-3 : -2e-3; });
    EXPECT_EQ(errorOf([&] { convertTimeScale(j, TDB(), divergent); }),
              "src/timescale/ttmtdbmodels (56): no convergence in TT-TDB=f(TT) iterationsLast value: ( [  "
              "2.0000000000000000E-03 , Second ] )Previous value: ( [ -2.0000000000000000E-03 , Second ] )");
    EXPECT_EQ(divergent.evaluations, 11);
}

TEST(TimeScaleConversion, SofaTTmTDBAgainstErfa) {
    const GeocentricTTmTDB_SOFA sofa;
    // -eraDtdb(2451545, 0, 0, 0, 0, 0), ref/timescale_fixed.csv; the same series.
    EXPECT_NEAR(sofa.compute(JulianDay<TDB>(JulianDayRaw{2451545.0, 0.0}, TDB())).data(),
                9.930719894379447e-05, 1e-19);
    // TDB to TT adds the series value directly, while the way back has to invert it, so the round
    // trip checks the two methods against each other.
    const JulianDay<TT> tt =
        convertTimeScale(JulianDay<TDB>(JulianDayRaw{2451545.0, 0.0}, TDB()), TT(), sofa);
    EXPECT_NEAR(diffSeconds(tt.data(), 2451545.0, 0.0), 9.930719894379447e-05, 1e-11);
    // And back: TT -> TDB returns the TDB instant within the fraction's rounding.
    const JulianDay<TDB> tdb = convertTimeScale(tt, TDB(), sofa);
    EXPECT_NEAR(diffSeconds(tdb.data(), 2451545.0, 0.0), 0.0, 1e-11);
}

using G = GregorianCalendarDate<UTC>;

TEST(TaiUtcSofa, LeapSecondDay) {
    const TAImUTC_SOFA model;
    // UTC 2017-01-01 0h -> TT 00:01:09.184 (TAI-UTC = 37 s).
    const JulianDay<TT> tt = convertTimeScale(G(2017, 1, 1, 0, 0, 0.0, UTC()), TT(), model);
    // Midnight is 2457754.5, but the first part must be whole, so the half day sits in the
    // fraction and is taken off before the seconds are compared.
    EXPECT_EQ(tt.date1(), 2457754.0);
    EXPECT_NEAR((tt.date2() - 0.5) * 86400.0, 69.184, 1e-9);
    // TAI 2017-01-01 00:00:36.5 is the leap second 2016-12-31 23:59:60.5, and back.
    const JulianDay<TAI> tai(makeJulianDayRaw(2457754.5, 36.5 / 86400.0), TAI());
    // TAI-UTC is still 36 s during the leap second. With the new 37 s the same instant would read
    // 23:59:59.5, one second too early.
    const G utc = convertTimeScale(tai, UTC(), model);
    EXPECT_EQ(utc, G(2016, 12, 31, 23, 59, 60.5, UTC()));
    const JulianDay<TAI> back = convertTimeScale(utc, TAI(), model);
    EXPECT_NEAR(diffSeconds(back.data(), tai.date1(), tai.date2()), 0.0, 1e-9);
    // Through TT the same.
    const G fromTT = convertTimeScale(convertTimeScale(tai, TT()), UTC(), model);
    EXPECT_EQ(fromTT, G(2016, 12, 31, 23, 59, 60.5, UTC()));
    // The UTC second carries nine decimals: 1e-10 s before a whole second gives it.
    const JulianDay<TAI> almost(makeJulianDayRaw(2457754.5, (40.0 - 1e-10) / 86400.0), TAI());
    // 40 s less the 37 s of TAI-UTC is 3 s less 1e-10, which rounds to 3.0 at nine decimals, so an
    // exact comparison holds.
    EXPECT_EQ(convertTimeScale(almost, UTC(), model), G(2017, 1, 1, 0, 0, 3.0, UTC()));
}

TEST(TaiUtcSofa, UndefinedDates) {
    const TAImUTC_SOFA model;
    // An undefined day converts to an undefined date without an error: the integer fields take the
    // largest int and the second is NaN. An infinite fraction is treated alike below.
    const G utc = convertTimeScale(JulianDay<TT>(), UTC(), model);
    EXPECT_EQ(utc.data().year, 2147483647);
    EXPECT_EQ(utc.data().hour, 2147483647);
    EXPECT_TRUE(std::isnan(utc.data().second));
    const JulianDay<TAI> inf(JulianDayRaw{2451545.0, std::numeric_limits<double>::infinity()}, TAI());
    EXPECT_EQ(convertTimeScale(inf, UTC(), model).data().month, 2147483647);
    // The year is checked first, as ERFA checks it (its day count overflowed on
    // this year and the undefined date was once called a bad month).
    EXPECT_EQ(errorOf([&] { convertTimeScale(G(), TT(), model); }),
              "src/timescale/taimutcmodels (95): bad year (Dtf2d): 2147483647");
}

TEST(TaiUtcSofa, MessagesOfBadUtcDates) {
    const TAImUTC_SOFA model;
    // The whole text is compared, including the number in brackets, so a change of either in the
    // model has to be repeated here.
    struct Case {
        G date;
        const char* message;
    };
    // The first two rows show that the limit depends on the day and is itself excluded: 60.2 is
    // too late in June 2017, while 31 December 2016 accepts seconds up to but not including 61.
    const Case cases[] = {
        {G(2017, 6, 30, 23, 59, 60.2, UTC()),
         "src/timescale/taimutcmodels (91): time is after end of day (Dtf2d): 60.200000"},
        {G(2016, 12, 31, 23, 59, 61.0, UTC()),
         "src/timescale/taimutcmodels (91): time is after end of day (Dtf2d): 61.000000"},
        {G(-4800, 1, 1, 0, 0, 0.0, UTC()), "src/timescale/taimutcmodels (95): bad year (Dtf2d): -4800"},
        {G(2017, 13, 1, 0, 0, 0.0, UTC()), "src/timescale/taimutcmodels (98): bad month (Dtf2d): 13"},
        {G(2017, 2, 29, 0, 0, 0.0, UTC()), "src/timescale/taimutcmodels (102): bad day (Dtf2d): 29"},
        {G(2017, 2, 1, 24, 0, 0.0, UTC()), "src/timescale/taimutcmodels (106): bad hour (Dtf2d): 24"},
        {G(2017, 2, 1, 1, -1, 0.0, UTC()), "src/timescale/taimutcmodels (109): bad minute (Dtf2d): -1"},
        {G(2017, 2, 1, 1, 0, -0.5, UTC()),
         "src/timescale/taimutcmodels (113): bad second (Dtf2d): -0.500000"},
    };
    for (const Case& c : cases) {
        // Starts as NaN for each case, so a NaN afterwards shows that the failed call left its
        // output alone.
        JulianDay<TAI> tai;
        EXPECT_EQ(errorOf([&] { model.compute(c.date, tai); }), c.message);
        EXPECT_TRUE(std::isnan(tai.date1())) << "output written on failure: " << c.message;
    }
    // A TAI day before the leap-second table and the calendar.
    const JulianDay<TAI> far(JulianDayRaw{-1e7, 0.0}, TAI());
    EXPECT_EQ(errorOf([&] { convertTimeScale(far, UTC(), model); }),
              "src/timescale/taimutcmodels (38): bad date (Taiutc): -10000000.000000");
}

TEST(TaiUtcSofa, DayStart) {
    const TAImUTC_SOFA model;
    JulianDay<TT> tt;
    ScalarQuantity<double, Second> dat;
    // This form also returns TAI-UTC in seconds, and it accepts just the start of a UTC day.
    model.compute(G(2017, 1, 1, 0, 0, 0.0, UTC()), tt, dat);
    EXPECT_EQ(dat.data(), 37.0);
    EXPECT_EQ(tt.date1(), 2457754.0);
    EXPECT_NEAR((tt.date2() - 0.5) * 86400.0, 69.184, 1e-9);
    // 1962 (drifting TAI-UTC): 1.8458580 + (MJD - 37665) x 0.0011232 s.
    model.compute(G(1962, 6, 1, 0, 0, 0.0, UTC()), tt, dat);
    // MJD 37816 is 1 June 1962, 151 days after 1 January, so the expected value is 1.8458580 +
    // 0.1696032 = 2.0154612 s.
    EXPECT_NEAR(dat.data(), 1.8458580 + (37816.0 - 37665.0) * 0.0011232, 1e-12);

    // Holds the result of the last good call, so that the refused dates below can be shown not to
    // overwrite it.
    const JulianDay<TT> before = tt;
    // Each date departs from midnight in a single field, so second, hour and minute must all be
    // checked.
    for (const G& bad : {G(2017, 1, 1, 0, 0, 0.001, UTC()), G(2017, 1, 1, 1, 0, 0.0, UTC()),
                         G(2017, 1, 1, 0, 1, 0.0, UTC())}) {
        EXPECT_EQ(errorOf([&] { model.compute(bad, tt, dat); }),
                  "Method is only accurate for dates at 00:00:00.000h");
        EXPECT_EQ(tt, before);
    }
    EXPECT_EQ(errorOf([&] { model.compute(G(2017, 1, 1, 0, 0, -0.5, UTC()), tt, dat); }),
              "src/timescale/taimutcmodels (113): bad second (Dtf2d): -0.500000");
    // Month 13 at midnight gets past the check of the time of day and fails later, in the lookup
    // of TAI-UTC, where ERFA's status -2 means a bad month.
    EXPECT_EQ(errorOf([&] { model.compute(G(2017, 13, 1, 0, 0, 0.0, UTC()), tt, dat); }),
              "Internal error (TAImUTC_SOFA::computeModel): vantis::dat(Oh) returns -2");
}

// After the leap-second table's horizon ERFA warns of a dubious year: the
// dates still convert, with the last known TAI-UTC (37 s).
TEST(TaiUtcSofa, DubiousYearsConvert) {
    const TAImUTC_SOFA model;
    for (int year : {2027, 2030, 2100}) {
        SCOPED_TRACE(year);
        const G utc(year, 3, 1, 12, 0, 0.0, UTC());
        const JulianDay<TAI> tai = convertTimeScale(utc, TAI(), model);
        JulianDay<TT> noon;
        // The same calendar fields read as TT give a day count without any leap seconds, so the
        // distance of the TAI day from it is TAI-UTC itself.
        convertGregorianCalendarDateToJulianDay(GregorianCalendarDate<TT>(year, 3, 1, 12, 0, 0.0, TT()),
                                                noon);
        EXPECT_NEAR(diffSeconds(tai.data(), noon.date1(), noon.date2()), 37.0, 1e-9);
        EXPECT_EQ(convertTimeScale(tai, UTC(), model), utc);
        JulianDay<TT> start;
        ScalarQuantity<double, Second> dat;
        model.compute(G(year, 3, 1, 0, 0, 0.0, UTC()), start, dat);
        EXPECT_EQ(dat.data(), 37.0);
        double seconds = 0.0;
        // With no leap second known for these years, even the last minute of December has 60 s.
        // The variable starts at 0, so the value must come from the call.
        model.getSecondLimit(year, 12, 31, 23, 59, seconds);
        EXPECT_EQ(seconds, 60.0);
    }
}

// 200 UTC instants 1960..2030 (ref/utc_tt.csv, astropy) to TT and back.
// Tolerance 1e-9 s: astropy's own split of the pair and the nine decimals
// of the UTC second on the way back.
TEST(TaiUtcSofa, RandomInstantsAgainstAstropy) {
    const TAImUTC_SOFA model;
    const test::CsvTable t = test::readCsv("utc_tt.csv");
    // Stops the test at once on a wrong row count, which also keeps the division by the number of
    // rows below from meeting zero.
    ASSERT_EQ(t.rows.size(), 200u);
    double worst_s = 0.0;
    double sumSquares_s2 = 0.0;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        // Columns 0 to 5 are the UTC fields, columns 6 and 7 the TT pair.
        const G utc(t.integer(i, 0), t.integer(i, 1), t.integer(i, 2), t.integer(i, 3), t.integer(i, 4),
                    t.number(i, 5), UTC());
        SCOPED_TRACE(::testing::Message() << "row " << i << " " << utc.data());
        const JulianDay<TT> tt = convertTimeScale(utc, TT(), model);
        const double err_s = diffSeconds(tt.data(), t.number(i, 6), t.number(i, 7));
        EXPECT_NEAR(err_s, 0.0, 1e-9);
        worst_s = std::max(worst_s, std::fabs(err_s));
        sumSquares_s2 += err_s * err_s;
        // The fields are compared one by one so that the second can have a tolerance while the
        // whole-number fields must match exactly.
        const GregorianCalendarDateRaw back = convertTimeScale(tt, UTC(), model).data();
        const GregorianCalendarDateRaw want = utc.data();
        EXPECT_EQ(back.year, want.year);
        EXPECT_EQ(back.month, want.month);
        EXPECT_EQ(back.day, want.day);
        EXPECT_EQ(back.hour, want.hour);
        EXPECT_EQ(back.minute, want.minute);
        EXPECT_NEAR(back.second, want.second, 1e-9);
    }
    const double rms_s = std::sqrt(sumSquares_s2 / static_cast<double>(t.rows.size()));
    RecordProperty("worst_s", std::to_string(worst_s));
    RecordProperty("rms_s", std::to_string(rms_s));
    std::printf("UTC -> TT against astropy, 200 instants 1960-2030: max %.3e s, rms %.3e s\n", worst_s,
                rms_s);
}

} // namespace
} // namespace orvel

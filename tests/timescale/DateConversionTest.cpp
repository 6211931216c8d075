// The date variant and the conversions through the models of a computation:
// which alternative each constructor builds, which model each chain asks for
// and in which order, and the values of UTC dates through TT, TDB and TCB
// against astropy (ref/date_chains.py).
#include "orvel/timescale/DateConversion.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/OutOfRange.h"
#include "orvel/timescale/Date.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/TAImUTCModel.h"
#include "orvel/timescale/TimeZoneModel.h"
#include "orvel/timescale/UT1mTTModel.h"
#include "orvel/timescale/UTCOffsetDate.h"

#include "timescale/CsvTable.h"
#include "timescale/DiffSeconds.h"
#include "timescale/ErrorOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel {
namespace {

using GU = GregorianCalendarDate<UTC>;

using test::diffSeconds;
using test::errorOf;

const JulianDay<TT> kJ2000(JulianDayRaw{2451545.0, 0.0}, TT());

struct Models {
    bool taimutc = false, ut1mtt = false, ttmtdb = false, zone = false;
    AppliedModel build() const {
        AppliedModel m;
        if (taimutc)
            m.taimUTC = std::make_shared<TAImUTC_SOFA>();
        if (ut1mtt)
            m.ut1mTT = std::make_shared<UT1mTT_noUT1mUTC>();
        if (ttmtdb)
            m.geocentricTTmTDB = std::make_shared<GeocentricTTmTDB_SOFA>();
        if (zone)
            m.timeZone = std::make_shared<TimeZone_IANA>();
        return m;
    }
};

TEST(DateVariant, AlternativeOfEachKind) {
    struct Case {
        Date date;
        std::size_t index;
    };
    const Case cases[] = {
        {Date(JulianDay<TDB>()), 0},
        {Date(JulianDay<TT>()), 1},
        {Date(JulianDay<UT1>()), 2},
        {Date(JulianDay<TCB>()), 3},
        {Date(JulianDay<TAI>()), 4},
        {Date(GregorianCalendarDate<TDB>()), 5},
        {Date(GregorianCalendarDate<TCB>()), 6},
        {Date(GregorianCalendarDate<TAI>()), 7},
        {Date(GregorianCalendarDate<TT>(2020, 1, 1, 0, 0, 0.0, TT())), 8},
        {Date(GU()), 9},
        {Date(GregorianCalendarDate<UT1>()), 10},
        {Date(GregorianCalendarDate<UTCOffset>()), 11},
        {Date(GregorianCalendarDate<LocalTime>()), 12},
        {Date(JulianCalendarDate<TDB>()), 13},
        {Date(JulianCalendarDate<TCB>()), 14},
        {Date(JulianCalendarDate<TAI>()), 15},
        {Date(JulianCalendarDate<TT>()), 16},
        {Date(JulianCalendarDate<UTC>()), 17},
        {Date(JulianCalendarDate<UT1>()), 18},
        {Date(JulianCalendarDate<UTCOffset>(2020, 1, 1, 0, 0, 0.0, UTCOffset(1, 0))), 19},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.value().index(), c.index);
        const UnitDate unit = c.date.cunit<0>();
        EXPECT_EQ(unit.getKind(), 43);
        EXPECT_EQ(unit.getUnit(), 43);
        EXPECT_EQ(unit.getUnitName(), nullptr);
    }
    // The held value is the one given, zone name of a local date included.
    const Date local(GregorianCalendarDate<LocalTime>(GregorianCalendarDateRaw{2020, 6, 1, 2, 0, 0.0},
                                                      LocalTime(), UTCOffset(2, 0), "Europe/Paris"));
    const Date copy = local;
    EXPECT_EQ(std::get<GregorianCalendarDate<LocalTime>>(copy.value()).getZoneName(), "Europe/Paris");
    EXPECT_EQ(std::get<GregorianCalendarDate<TT>>(cases[8].date.value()).data().year, 2020);
}

TEST(DateConversion, ConversionsThatNeedNoModel) {
    const AppliedModel none;
    EXPECT_NEAR(diffSeconds(toJulianDay(kJ2000, TAI(), none).data(), kJ2000.data()), -32.184, 1e-9);
    const GregorianCalendarDate<TAI> tai = toGregorianCalendarDate(kJ2000, TAI(), none);
    EXPECT_EQ(tai.data().hour, 11);
    EXPECT_EQ(tai.data().minute, 59);
    EXPECT_NEAR(tai.data().second, 27.816, 1e-6);
    EXPECT_EQ(toJulianDay(kJ2000, TT(), none), kJ2000);
    const GregorianCalendarDateRaw noon{2000, 1, 1, 12, 0, 0.0};
    EXPECT_EQ(toJulianDay(GregorianCalendarDate<TT>(noon, TT()), TT(), none), kJ2000);
    EXPECT_EQ(toJulianDay(GregorianCalendarDate<TDB>(noon, TDB()), TDB(), none).data(), kJ2000.data());
    EXPECT_EQ(toJulianDay(GregorianCalendarDate<UT1>(noon, UT1()), UT1(), none).data(), kJ2000.data());
    // An undefined day gives the undefined date; the undefined date has no
    // day and fails the field checks as a bad hour.
    EXPECT_TRUE(isUndefinedDate(toGregorianCalendarDate(JulianDay<TT>(), TAI(), none).data()));
    EXPECT_THROW(toJulianDay(GregorianCalendarDate<TT>(), TT(), none), OutOfRange);
}

// Each model is asked right before its step: the first missing one in the
// chain is reported, and a step's own error comes before a later model.
TEST(DateConversion, MissingModelsInChainOrder) {
    const std::string taimutc = "A TimeScale-TAImUTC model should be provided.";
    const std::string ut1mtt = "A TimeScale-UT1mTT model should be provided.";
    const std::string ttmtdb = "A TimeScale-GeocentricTTmTDB model should be provided.";
    const std::string zone = "A TimeScale-TimeZone model should be provided.";
    const GregorianCalendarDate<UT1> ut1Date(2020, 1, 1, 0, 0, 0.0, UT1());
    const GU utc(2020, 1, 1, 0, 0, 0.0, UTC());
    struct Case {
        const char* name;
        Models models;
        std::function<void(const AppliedModel&)> call;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"TT to TDB", {}, [&](const AppliedModel& m) { toJulianDay(kJ2000, TDB(), m); }, ttmtdb},
        {"TT to TCB", {}, [&](const AppliedModel& m) { toJulianDay(kJ2000, TCB(), m); }, ttmtdb},
        {"TT to UT1", {}, [&](const AppliedModel& m) { toJulianDay(kJ2000, UT1(), m); }, ut1mtt},
        {"TT to UTC", {}, [&](const AppliedModel& m) { toGregorianCalendarDate(kJ2000, UTC(), m); }, taimutc},
        {"TT to UTC+1",
         {},
         [&](const AppliedModel& m) { toGregorianCalendarDate(kJ2000, UTCOffset(1, 0), m); },
         taimutc},
        {"TT to Julian UTC+1",
         {},
         [&](const AppliedModel& m) { toJulianCalendarDate(kJ2000, UTCOffset(1, 0), m); },
         taimutc},
        {"TT to TCB calendar",
         {},
         [&](const AppliedModel& m) { toGregorianCalendarDate(kJ2000, TCB(), m); },
         ttmtdb},
        {"UT1 calendar to TDB, TT-TDB only",
         {false, false, true},
         [&](const AppliedModel& m) { toJulianDay(ut1Date, TDB(), m); },
         ut1mtt},
        {"UT1 calendar to TDB, UT1-TT only",
         {false, true, false},
         [&](const AppliedModel& m) { toJulianDay(ut1Date, TDB(), m); },
         ttmtdb},
        {"UTC to TDB, TT-TDB only",
         {false, false, true},
         [&](const AppliedModel& m) { toJulianDay(utc, TDB(), m); },
         taimutc},
        {"UTC to UT1, TAI-UTC only",
         {true},
         [&](const AppliedModel& m) { toJulianDay(utc, UT1(), m); },
         ut1mtt},
        {"local time without zone model",
         {true},
         [&](const AppliedModel& m) { toGregorianCalendarDate(kJ2000, LocalTime(), m); },
         zone},
        {"local time with the zone-less model",
         {true, false, false, true},
         [&](const AppliedModel& m) { toGregorianCalendarDate(kJ2000, LocalTime(), m); },
         "Time zone or local calendar dates are not available"},
        // The calendar step fails before the UT1-TT model is asked for.
        {"bad UT1 month before the model",
         {},
         [&](const AppliedModel& m) {
             toJulianDay(GregorianCalendarDate<UT1>(2020, 13, 1, 0, 0, 0.0, UT1()), TT(), m);
         },
         "bad month (Cal2jd): 13"},
        // A malformed TT pair through TT to TAI then the zone model: the pair fails first.
        {"malformed pair before the zone model",
         {},
         [&](const AppliedModel& m) {
             toGregorianCalendarDate(JulianDay<TT>(JulianDayRaw{2451545.5, 0.0}, TT()), LocalTime(), m);
         },
         "src/timescale/juliandayraw (74): jdr[0]=2451545.500000 is not an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string got = errorOf([&] { c.call(c.models.build()); });
        EXPECT_NE(got.find(c.message), std::string::npos) << got;
        if (c.message.rfind("A ", 0) == 0) {
            EXPECT_EQ(got, c.message);
        }
    }
}

// UTC dates through TT to TDB and TCB against astropy. Tolerances: 1e-9 s
// for TT (the nine decimals of the UTC second, astropy's split of the pair);
// 1e-9 s for TDB and TCB as well (the series is the same; astropy does not
// invert it, which changes TDB by less than 1e-12 s).
TEST(DateConversion, UtcChainsAgainstAstropy) {
    const AppliedModel models = Models{true, true, true}.build();
    const test::CsvTable t = test::readCsv("date_chains.csv");
    ASSERT_EQ(t.rows.size(), 6u);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const GU utc(t.integer(i, 0), t.integer(i, 1), t.integer(i, 2), t.integer(i, 3), t.integer(i, 4),
                     t.number(i, 5), UTC());
        SCOPED_TRACE(::testing::Message() << utc.data());
        const JulianDay<TT> tt = toJulianDay(utc, TT(), models);
        EXPECT_NEAR(diffSeconds(tt.data(), {t.number(i, 6), t.number(i, 7)}), 0.0, 1e-9);
        EXPECT_EQ(toCompliantJulianDay(utc, models), tt);
        const JulianDay<TDB> tdb = toJulianDay(utc, TDB(), models);
        EXPECT_NEAR(diffSeconds(tdb.data(), {t.number(i, 8), t.number(i, 9)}), 0.0, 1e-9);
        const JulianDay<TCB> tcb = toJulianDay(tt, TCB(), models);
        EXPECT_NEAR(diffSeconds(tcb.data(), {t.number(i, 10), t.number(i, 11)}), 0.0, 1e-9);
        // And back to the UTC calendar date.
        const GregorianCalendarDateRaw back = toGregorianCalendarDate(tt, UTC(), models).data();
        EXPECT_EQ(back.day, utc.data().day);
        EXPECT_EQ(back.minute, utc.data().minute);
        EXPECT_NEAR(back.second, utc.data().second, 1e-9);
        // TDB to TT returns the TT day.
        EXPECT_NEAR(diffSeconds(toJulianDay(tdb, TT(), models).data(), tt.data()), 0.0, 1e-11);
    }
}

// Every calendar of every scale there and back: a wrong direction or a lost
// model step shows as a difference of seconds. Tolerance 1e-8 s: the second
// of a calendar date carries about 1e-11 s of rounding, the TT-TDB
// inversion 1e-15 s.
TEST(DateConversion, RoundTripsThroughEveryScale) {
    const AppliedModel m = Models{true, true, true}.build();
    const JulianDay<TT> t(JulianDayRaw{2459000.0, 0.123456789}, TT());
    struct Case {
        const char* name;
        std::function<JulianDay<TT>()> roundTrip;
    };
    const std::vector<Case> cases = {
        {"TDB day", [&] { return toJulianDay(toJulianDay(t, TDB(), m), TT(), m); }},
        {"UT1 day", [&] { return toJulianDay(toJulianDay(t, UT1(), m), TT(), m); }},
        {"TDB calendar", [&] { return toJulianDay(toGregorianCalendarDate(t, TDB(), m), TT(), m); }},
        {"UT1 calendar", [&] { return toJulianDay(toGregorianCalendarDate(t, UT1(), m), TT(), m); }},
        {"UTC calendar", [&] { return toJulianDay(toGregorianCalendarDate(t, UTC(), m), TT(), m); }},
        {"UTC-05:30",
         [&] { return toJulianDay(toGregorianCalendarDate(t, UTCOffset(-5, -30), m), TT(), m); }},
        {"TT calendar to TDB to TT",
         [&] {
             GregorianCalendarDate<TT> g;
             convertJulianDayToGregorianCalendarDate(t, g);
             return toJulianDay(toJulianDay(g, TDB(), m), TT(), m);
         }},
        {"UT1 calendar to TDB to TT",
         [&] { return toJulianDay(toJulianDay(toGregorianCalendarDate(t, UT1(), m), TDB(), m), TT(), m); }},
        {"UTC to UT1 to TT",
         [&] { return toJulianDay(toJulianDay(toGregorianCalendarDate(t, UTC(), m), UT1(), m), TT(), m); }},
        {"UTC to TDB to TT",
         [&] { return toJulianDay(toJulianDay(toGregorianCalendarDate(t, UTC(), m), TDB(), m), TT(), m); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(diffSeconds(c.roundTrip().data(), t.data()), 0.0, 1e-8);
    }
    // And the size of each step: UT1-TT = -(37 + 32.184) s in 2020 (UT1 = UTC),
    // TCB - TDB = L_B (TDB - T0) / (1 - L_B) + 65.5 us, about 21.6 s in 2020.
    EXPECT_NEAR(diffSeconds(toJulianDay(t, UT1(), m).data(), t.data()), -69.184, 1e-9);
    const JulianDay<TDB> tdb = toJulianDay(t, TDB(), m);
    const double d_days = (tdb.date1() - 2443144.0) + (tdb.date2() - 0.5003725);
    EXPECT_NEAR(diffSeconds(toJulianDay(t, TCB(), m).data(), tdb.data()),
                (1.550519768e-8 * d_days * 86400.0 + 6.55e-5) / 0.9999999844948023, 1e-9);
}

TEST(DateConversion, CivilAndLocalDates) {
    const AppliedModel utcOnly = Models{true}.build();
    const JulianDay<TT> leap = toJulianDay(GU(2016, 12, 31, 23, 59, 60.5, UTC()), TT(), utcOnly);
    const GregorianCalendarDate<UTCOffset> civil = toGregorianCalendarDate(leap, UTCOffset(2, 0), utcOnly);
    EXPECT_EQ(civil.data().year, 2017);
    EXPECT_EQ(civil.data().hour, 1);
    EXPECT_EQ(civil.data().minute, 59);
    EXPECT_NEAR(civil.data().second, 60.5, 1e-9);
    EXPECT_EQ(civil.cunit<0>().offset, 7200);
    EXPECT_NEAR(diffSeconds(toJulianDay(civil, TT(), utcOnly).data(), leap.data()), 0.0, 1e-9);
    // The Julian calendar 13 days behind in 2017.
    const JulianCalendarDate<UTCOffset> julian = toJulianCalendarDate(leap, UTCOffset(2, 0), utcOnly);
    EXPECT_EQ(julian.data().month, 12);
    EXPECT_EQ(julian.data().day, 19);
    EXPECT_EQ(julian.data().hour, 1);
    // An undefined TT day gives undefined civil dates, at once.
    EXPECT_TRUE(
        isUndefinedDate(toGregorianCalendarDate(JulianDay<TT>(), UTCOffset(-5, -30), utcOnly).data()));
    EXPECT_TRUE(isUndefinedDate(toJulianCalendarDate(JulianDay<TT>(), UTCOffset(-5, -30), utcOnly).data()));

    // A local date converts through the offset it carries, whatever the zone model.
    const GregorianCalendarDate<LocalTime> local(GregorianCalendarDateRaw{2020, 6, 1, 2, 0, 0.0}, LocalTime(),
                                                 UTCOffset(2, 0), "Europe/Paris");
    const JulianDay<TT> want = toJulianDay(GU(2020, 6, 1, 0, 0, 0.0, UTC()), TT(), utcOnly);
    EXPECT_EQ(toJulianDay(local, TT(), utcOnly), want);
    EXPECT_EQ(toJulianDay(local, TT(), Models{true, false, false, true}.build()), want);
    EXPECT_EQ(errorOf([&] { toJulianDay(local, TT(), AppliedModel()); }),
              "A TimeScale-TAImUTC model should be provided.");
}

} // namespace
} // namespace orvel

// The UT1-TT and TT-TDB models that read the data providers, run on fake
// providers: Earth-orientation records with a linear interpolation, a linear
// long-term spline, and an ephemeris that gives a constant TT-TDB. The fakes
// count their evaluations, which shows the branch each date takes.
#include "orvel/dataprovider/EopEvaluator.h"
#include "orvel/dataprovider/EopProvider.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/dataprovider/SplineEvaluator.h"
#include "orvel/dataprovider/UT1mTTSplineLongTermProvider.h"
#include "orvel/engine/Orvel.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/UT1mTTModel.h"
#include "timescale/ErrorOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel {
namespace {

using Seconds = ScalarQuantity<double, Second>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using test::errorOf;

// n daily records from TT day0 (at 0h), UT1-TT = value0 + slope * i seconds;
// UT1 dates = TT dates + UT1-TT. Interpolation of p points (0: none), linear
// between the two records around the date.
class FakeEop : public EopEvaluator {
public:
    FakeEop(int n, int p, double value0_s, double slope_s) : p_(p) {
        for (int i = 0; i < n; ++i) {
            const double v = value0_s + slope_s * i;
            tt_.emplace_back(JulianDayRaw{2458000.0 + i, 0.5}, TT());
            ut1_.emplace_back(makeJulianDayRaw(2458000.0 + i, 0.5 + v / 86400.0), UT1());
            values_.emplace_back(v);
        }
    }
    const std::vector<JulianDay<TT>>& getDatesTT() const override { return tt_; }
    const std::vector<JulianDay<UT1>>& getDatesUT1() const override { return ut1_; }
    const std::vector<Seconds>& getUT1mTT() const override { return values_; }
    std::pair<std::size_t, std::size_t> getFirstLastCenteredPoint() const override {
        const std::size_t n = tt_.size();
        const std::size_t p = static_cast<std::size_t>(p_);
        if (p_ > 0 && n >= std::max<std::size_t>(p, 2))
            return {p / 2, n - p / 2 - 1};
        return {0, n};
    }
    std::optional<JulianDay<UT1>> getLastDateUT1() const override {
        const std::size_t n = ut1_.size();
        if (n == 0)
            return std::nullopt;
        const std::size_t p = static_cast<std::size_t>(p_);
        if (p_ > 0 && n >= std::max<std::size_t>(p, 2))
            return ut1_[n - p / 2 - 1];
        return ut1_.at(n);
    }
    Seconds interpolate(const std::vector<JulianDay<TT>>& dates, const std::vector<Seconds>& values,
                        const JulianDay<TT>& date, int outside) const override {
        return linear(dates, values, date, outside);
    }
    Seconds interpolate(const std::vector<JulianDay<UT1>>& dates, const std::vector<Seconds>& values,
                        const JulianDay<UT1>& date, int outside) const override {
        return linear(dates, values, date, outside);
    }

    mutable int interpolations = 0;

private:
    template <class S>
    Seconds linear(const std::vector<JulianDay<S>>& dates, const std::vector<Seconds>& values,
                   const JulianDay<S>& date, int outside) const {
        ++interpolations;
        EXPECT_EQ(outside, 1);
        if (date < dates.front())
            return values.front();
        if (!(date < dates.back()))
            return values.back();
        std::size_t i = 0;
        while (!(date < dates[i + 1]))
            ++i;
        const double t = (date - dates[i]).data() / (dates[i + 1] - dates[i]).data();
        return Seconds(values[i].data() + t * (values[i + 1].data() - values[i].data()));
    }

    int p_;
    std::vector<JulianDay<TT>> tt_;
    std::vector<JulianDay<UT1>> ut1_;
    std::vector<Seconds> values_;
};

// UT1-TT = law(days since UT1 2458000.5, evaluation number) seconds.
class FakeSpline : public SplineEvaluator {
public:
    explicit FakeSpline(std::function<double(double, int)> law) : law_(std::move(law)) {}
    void interpolate(const JulianDay<UT1>& date, Seconds& out) const override {
        ++evaluations;
        out = Seconds(law_((date - JulianDay<UT1>(JulianDayRaw{2458000.0, 0.5}, UT1())).data(), evaluations));
    }
    mutable int evaluations = 0;

private:
    std::function<double(double, int)> law_;
};

struct FakeEopProvider : EopProvider {
    std::shared_ptr<const EopEvaluator> evaluator;
    void loadConfig(ConfigReader&) override {}
    void saveConfig(ConfigWriter&) const override {}
    std::shared_ptr<const EopEvaluator> getEopEvaluator() const override { return evaluator; }
};

struct FakeSplineProvider : UT1mTTSplineLongTermProvider {
    std::shared_ptr<const SplineEvaluator> evaluator;
    void loadConfig(ConfigReader&) override {}
    void saveConfig(ConfigWriter&) const override {}
    std::shared_ptr<const SplineEvaluator> getSplineEvaluator() const override { return evaluator; }
};

struct FakeEphemeris : PosEphProvider {
    std::function<double()> ttmtdb;
    int calls = 0;
    void loadConfig(ConfigReader&) override {}
    void saveConfig(ConfigWriter&) const override {}
    Seconds getTTmTDB(JulianDay<TDB>) override {
        ++calls;
        return Seconds(ttmtdb());
    }
};

void addEop(Orvel& engine, std::shared_ptr<const EopEvaluator> eop) {
    auto provider = std::make_shared<FakeEopProvider>();
    provider->evaluator = std::move(eop);
    engine.dataManager.providers.emplace_back("eopprovider", provider);
}

void addSpline(Orvel& engine, std::shared_ptr<const SplineEvaluator> spline) {
    auto provider = std::make_shared<FakeSplineProvider>();
    provider->evaluator = std::move(spline);
    engine.dataManager.providers.emplace_back("ut1mttsplinelongtermprovider", provider);
}

JulianDay<TT> tt(double day, double fraction) {
    return JulianDay<TT>(makeJulianDayRaw(day, fraction), TT());
}

TEST(UT1mTTEop, ValuesOutsideAndInsideTheRecords) {
    auto eop = std::make_shared<FakeEop>(10, 4, -69.0, -0.001);
    Orvel engine;
    addEop(engine, eop);
    UT1mTT_EOPUT1mUTC model;
    model.finishConfig(engine);
    const UT1mTTModel& m = model;

    struct Case {
        const char* name;
        JulianDay<TT> date;
        double want_s;
        int interpolations;
    };
    const Case cases[] = {
        {"a day before the first record", tt(2457999.0, 0.5), -69.0, 0},
        {"after the last record", tt(2458010.0, 0.5), -69.009, 0},
        {"NaN", JulianDay<TT>(), -69.009, 0},
        {"the first record (inclusive)", tt(2458000.0, 0.5), -69.0, 1},
        {"the last record (inclusive)", tt(2458009.0, 0.5), -69.009, 1},
        {"between records 2 and 3", tt(2458002.0, 0.75), -69.00225, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eop->interpolations = 0;
        EXPECT_NEAR(m.compute(c.date).data(), c.want_s, 1e-12);
        EXPECT_EQ(eop->interpolations, c.interpolations);
    }
    // The UT1 form runs over the UT1 dates (69 s before the TT dates).
    eop->interpolations = 0;
    const JulianDay<UT1> beforeFirst(makeJulianDayRaw(2458000.0, 0.5 - 69.5 / 86400.0), UT1());
    EXPECT_EQ(m.compute(beforeFirst).data(), -69.0);
    EXPECT_EQ(eop->interpolations, 0);
    EXPECT_NEAR(m.compute(eop->getDatesUT1()[5]).data(), -69.005, 1e-12);
    EXPECT_EQ(eop->interpolations, 1);
}

TEST(UT1mTTEop, MissingData) {
    UT1mTT_EOPUT1mUTC model;
    Orvel empty;
    model.finishConfig(empty);
    EXPECT_EQ(errorOf([&] { model.compute(tt(2458000.0, 0.5)); }),
              "No EOP ephemeris is provided : : missing 'eopprovider'");
    EXPECT_EQ(errorOf([&] {
                  model.compute(JulianDay<UT1>(JulianDayRaw{2458000.0, 0.5}, UT1()));
              }),
              "No EOP ephemeris is provided");
    // A provider whose series holds no record: a clear error, no access past the end.
    Orvel engine;
    addEop(engine, std::make_shared<FakeEop>(0, 4, 0.0, 0.0));
    model.finishConfig(engine);
    EXPECT_EQ(errorOf([&] { model.compute(tt(2458000.0, 0.5)); }),
              "No EOP record is available (UT1mTT_EOPUT1mUTC)");
}

// Records of 10 days with p = 4: the centred records are 2 to 7, and the last
// EOP date is the UT1 date of record 7. The spline is 0.5 ms off the
// series, below the 1.25 ms that the inversion accepts across the step.
struct LongTermFixture {
    std::shared_ptr<FakeEop> eop = std::make_shared<FakeEop>(10, 4, -69.0, -0.001);
    std::shared_ptr<FakeSpline> spline =
        std::make_shared<FakeSpline>([](double days, int) { return -69.0005 - 0.001 * days; });
    Orvel engine;
    UT1mTT_EOPUT1mUTCSplineLongTerm model;
    LongTermFixture() {
        addEop(engine, eop);
        addSpline(engine, spline);
        model.finishConfig(engine);
    }
};

TEST(UT1mTTLongTerm, EopInsideTheCentredRecordsSplineOutside) {
    LongTermFixture f;
    // Offset at the last EOP date (record 7): EOP - spline, about +0.5 ms.
    const double atLast_s = -69.007;
    const double days =
        (f.eop->getDatesUT1()[7] - JulianDay<UT1>(JulianDayRaw{2458000.0, 0.5}, UT1())).data();
    EXPECT_NEAR(f.model.getOffset_s(), atLast_s - (-69.0005 - 0.001 * days), 1e-12);

    struct Case {
        const char* name;
        JulianDay<TT> date;
        bool fromEop;
    };
    const Case cases[] = {
        {"record 2 itself (exclusive)", tt(2458002.0, 0.5), false},
        {"just after record 2", tt(2458002.0, 0.5 + 1e-9), true},
        {"between records 4 and 5", tt(2458004.0, 0.9), true},
        {"record 7 itself (exclusive)", tt(2458007.0, 0.5), false},
        {"record 1", tt(2458001.0, 0.5), false},
        {"a year later", tt(2458365.0, 0.5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.eop->interpolations = 0;
        f.spline->evaluations = 0;
        f.model.compute(c.date);
        EXPECT_EQ(f.eop->interpolations, c.fromEop ? 1 : 0);
        EXPECT_EQ(f.spline->evaluations > 0, !c.fromEop);
    }
    // From the last EOP date on, the shifted spline continues the series.
    const JulianDay<UT1> last = f.eop->getDatesUT1()[7];
    EXPECT_NEAR(f.model.compute(last).data(), atLast_s, 1e-12);
    const JulianDay<UT1> dayAfter(makeJulianDayRaw(last.date1() + 1.0, last.date2()), UT1());
    EXPECT_NEAR(f.model.compute(dayAfter).data(), atLast_s - 0.001, 1e-12);
    // Before the first centred record the spline has no offset.
    const JulianDay<UT1> before(makeJulianDayRaw(2457990.0, 0.5), UT1());
    EXPECT_NEAR(f.model.compute(before).data(), -69.0005 + 0.010, 1e-12);
    // TT form after the span: the inverted spline, with the offset.
    EXPECT_NEAR(f.model.compute(tt(2458008.0, 0.5)).data(), atLast_s - 0.001, 1e-9);
}

TEST(UT1mTTLongTerm, SeriesTooShortOrMissing) {
    const auto spline = std::make_shared<FakeSpline>([](double, int) { return -68.0; });
    struct Case {
        const char* name;
        int records, points;
        bool eopProvider;
        double offset_s;
    };
    // The spline is used at every date; only a series with a last usable
    // record gives an offset (EOP - spline there: -69 - (-68) s).
    const Case everywhere[] = {
        {"interpolation of 1 point", 10, 1, true, -1.0},
        {"no record", 0, 4, true, 0.0},
        {"no EOP provider", 10, 4, false, 0.0},
    };
    for (const Case& c : everywhere) {
        SCOPED_TRACE(c.name);
        Orvel engine;
        auto eop = std::make_shared<FakeEop>(c.records, c.points, -69.0, 0.0);
        if (c.eopProvider)
            addEop(engine, eop);
        addSpline(engine, spline);
        UT1mTT_EOPUT1mUTCSplineLongTerm model;
        model.finishConfig(engine);
        EXPECT_EQ(model.getOffset_s(), c.offset_s);
        eop->interpolations = 0;
        // Before any last EOP date: the plain spline.
        EXPECT_EQ(model.compute(tt(2458005.0, 0.5)).data(), -68.0);
        EXPECT_EQ(eop->interpolations, 0);
    }
    // Records, but fewer than the interpolation needs: finishConfig fails.
    Orvel engine;
    addEop(engine, std::make_shared<FakeEop>(3, 4, -69.0, 0.0));
    addSpline(engine, spline);
    UT1mTT_EOPUT1mUTCSplineLongTerm model;
    EXPECT_THROW(model.finishConfig(engine), std::out_of_range);
    // Outside the EOP span without a spline.
    Orvel eopOnly;
    addEop(eopOnly, std::make_shared<FakeEop>(10, 4, -69.0, 0.0));
    UT1mTT_EOPUT1mUTCSplineLongTerm noSpline;
    noSpline.finishConfig(eopOnly);
    EXPECT_EQ(errorOf([&] { noSpline.compute(tt(2459000.0, 0.5)); }),
              "No Spline/Parabola ephemeris is provided : missing 'ut1mttsplineprovider'");
    EXPECT_NO_THROW(noSpline.compute(tt(2458004.0, 0.5)));
}

// The TT form inverts the spline's UT1 form: y = f(t + y).
TEST(UT1mTTLongTerm, InversionCountsItsEvaluations) {
    struct Case {
        const char* name;
        std::function<double(double, int)> law;
        int evaluations;
        double want_s;
    };
    const Case cases[] = {
        {"zero", [](double, int) { return 0.0; }, 1, 0.0},
        {"constant", [](double, int) { return -69.0; }, 2, -69.0},
        // Still changing by 1 ms at the 11th evaluation: accepted (<= 1.25 ms), the mean returned.
        {"slow", [](double, int n) { return n < 11 ? -0.01 * n : -0.101; }, 11, (-0.101 - 0.1) / 2.0},
        // The change first falls to 2^-52 s at the 11th evaluation: the mean of two equal values.
        {"settles at 11", [](double, int n) { return n < 11 ? -0.01 * n : -0.1; }, 11, -0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Orvel engine;
        const auto spline = std::make_shared<FakeSpline>(c.law);
        addSpline(engine, spline);
        UT1mTT_EOPUT1mUTCSplineLongTerm model;
        model.finishConfig(engine);
        EXPECT_DOUBLE_EQ(model.compute(tt(2458000.0, 0.5)).data(), c.want_s);
        EXPECT_EQ(spline->evaluations, c.evaluations);
    }

    Orvel engine;
    const auto divergent = std::make_shared<FakeSpline>([](double, int n) { return n % 2 ? 0.01 : -0.01; });
    addSpline(engine, divergent);
    UT1mTT_EOPUT1mUTCSplineLongTerm model;
    model.finishConfig(engine);
    EXPECT_EQ(
        errorOf([&] { model.compute(tt(2458000.0, 0.5)); }),
        "src/timescale/ut1mttmodels (201): no convergence in UT1-TT=f(UT1) iterationsJulian day : ( [ [ "
        "2458000, 0.5 ] , TT ] ) Last value: ( [  1.0000000000000000E-02 , Second ] )Previous value: ( [ "
        "-1.0000000000000000E-02 , Second ] )");
    EXPECT_EQ(divergent->evaluations, 11);
    // A malformed pair fails before any evaluation.
    divergent->evaluations = 0;
    EXPECT_THROW(model.compute(JulianDay<TT>(JulianDayRaw{2458000.0, 1.5}, TT())), std::logic_error);
    EXPECT_EQ(divergent->evaluations, 0);
}

TEST(TTmTDBCalceph, ReadsTheEphemerisProvider) {
    GeocentricTTmTDB_Calceph model;
    Orvel none;
    model.finishConfig(none);
    EXPECT_EQ(errorOf([&] {
                  model.compute(JulianDay<TDB>(JulianDayRaw{2451545.0, 0.0}, TDB()));
              }),
              "No available provider  (DataManager::getProvider)");

    Orvel engine;
    auto ephemeris = std::make_shared<FakeEphemeris>();
    ephemeris->ttmtdb = [] { return -0.0016; };
    engine.dataManager.providers.emplace_back("calcephprovider", ephemeris);
    model.finishConfig(engine);
    const GeocentricTTmTDBModel& m = model;
    EXPECT_EQ(m.compute(JulianDay<TDB>(JulianDayRaw{2451545.0, 0.0}, TDB())).data(), -0.0016);
    ephemeris->calls = 0;
    EXPECT_EQ(m.compute(JulianDay<TT>(JulianDayRaw{2451545.0, 0.0}, TT())).data(), -0.0016);
    EXPECT_EQ(ephemeris->calls, 2);
    ephemeris->ttmtdb = []() -> double { throw std::runtime_error("No calceph files provided"); };
    EXPECT_EQ(errorOf([&] {
                  m.compute(JulianDay<TT>(JulianDayRaw{2451545.0, 0.0}, TT()));
              }),
              "No calceph files provided");
}

} // namespace
} // namespace orvel

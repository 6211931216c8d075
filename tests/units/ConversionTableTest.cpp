// Every pair of the 19 angle units, against values computed in exact rational arithmetic by
// ref/angle_conversions.py (expected values and tolerances in ref/angle_conversions.csv).
#include "orvel/units/Angle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace orvel;

namespace {

// Compares run-time angle conversions with a table of reference values, then with their own way
// back to degrees. readRows turns the lines of the CSV file into Rows, sourceAngle rebuilds the
// source from the text fields, and convertTo gives the result, which std::visit checks according
// to the alternative it holds. Sexagesimal results are summed by total into one number and must
// pass oneSign and fieldsBelow60. The first test needs the file under ORVEL_TEST_DIR, while the
// second draws its angles from a generator with a fixed seed.
struct Row {
    int source;
    // One, two or three numbers as text: their count decides in sourceAngle between a double,
    // AngleXMRaw and AngleXMSRaw.
    std::vector<std::string> fields;
    int target;
    // "copy" when the target is the source unit, "d" when the result is a double, another text
    // when it has fields.
    std::string kind;
    double expected, tolerance;
    // Tells whether the result must also lie in the range from lo included to hi excluded. When
    // false, both are 0 and unused.
    bool bounded;
    double lo, hi;
    std::string text;
};

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream is(s);
    while (std::getline(is, item, sep))
        out.push_back(item);
    // getline stops without yielding the empty item after a final separator: "a,b," would give two
    // items, and this adds the third.
    if (!s.empty() && s.back() == sep)
        out.push_back("");
    return out;
}

// A file that cannot be opened gives an empty vector and no exception, which the row count
// asserted in the test catches. A line with too few columns throws from at().
std::vector<Row> readRows() {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/ref/angle_conversions.csv");
    std::vector<Row> rows;
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        const auto c = split(line, ',');
        Row r;
        r.text = line;
        r.source = std::stoi(c.at(0));
        r.fields = split(c.at(1), ';');
        r.target = std::stoi(c.at(2));
        r.kind = c.at(3);
        r.expected = c.at(4).empty() ? 0.0 : std::strtod(c.at(4).c_str(), nullptr);
        r.tolerance = c.at(5).empty() ? 0.0 : std::strtod(c.at(5).c_str(), nullptr);
        r.bounded = !c.at(6).empty();
        r.lo = r.bounded ? std::strtod(c.at(6).c_str(), nullptr) : 0.0;
        r.hi = r.bounded ? std::strtod(c.at(7).c_str(), nullptr) : 0.0;
        rows.push_back(r);
    }
    return rows;
}

// Goes through the variant and the run-time unit directly, since makeAngle refuses units that need
// several fields.
Angle sourceAngle(const Row& r) {
    const auto id = Unit::eUnit(r.source);
    const UnitAngle unit(id, internal::unitName(id));
    AngleValue v;
    if (r.fields.size() == 1)
        v = std::strtod(r.fields[0].c_str(), nullptr);
    else if (r.fields.size() == 2)
        v = AngleXMRaw(std::stoi(r.fields[0]), std::strtod(r.fields[1].c_str(), nullptr));
    else
        v = AngleXMSRaw(std::stoi(r.fields[0]), std::stoi(r.fields[1]),
                        std::strtod(r.fields[2].c_str(), nullptr));
    return Angle(ScalarQuantity<AngleValue, UnitAngle>(v, unit));
}

// The value of sexagesimal fields in their main unit, in extended precision.
long double total(const AngleXMRaw& a) {
    return a.units + (long double)a.minutes / 60;
}
long double total(const AngleXMSRaw& a) {
    // The sign is carried by the fields themselves, so -1, -30, 0 adds up to -1.5. The cast comes
    // before the division because the minutes are integers here, and -30 / 60 would be 0.
    return a.units + (long double)a.minutes / 60 + (long double)a.seconds / 3600;
}

// Zero agrees with both signs: 0, -30 passes and 1, -30 fails.
bool oneSign(const AngleXMRaw& a) {
    return !(a.units > 0 && a.minutes < 0) && !(a.units < 0 && a.minutes > 0);
}
bool oneSign(const AngleXMSRaw& a) {
    const bool neg = a.units < 0 || a.minutes < 0 || a.seconds < 0;
    const bool pos = a.units > 0 || a.minutes > 0 || a.seconds > 0;
    return !(neg && pos);
}
bool fieldsBelow60(const AngleXMRaw& a) {
    return std::fabs(a.minutes) < 60;
}
bool fieldsBelow60(const AngleXMSRaw& a) {
    // Strictly below: 60 seconds would be a carry that was not passed on to the minutes.
    return std::abs(a.minutes) < 60 && std::fabs(a.seconds) < 60;
}

} // namespace

TEST(AngleConversionTable, AllPairsOfTheNineteenUnits) {
    const auto rows = readRows();
    // 19 sources with 3 values each into 19 targets make 1083 rows. ASSERT ends the test here, so
    // that a short or unread table cannot pass.
    ASSERT_EQ(rows.size(), 19u * 3u * 19u);
    int checked = 0;
    double worst = 0, sumSquares = 0; // error in units of the row's tolerance
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const Angle src = sourceAngle(r);
        const Angle got = src.convertTo(Unit::eUnit(r.target));
        EXPECT_EQ(got.cunit<0>().getUnit(), r.target);
        EXPECT_STREQ(got.cunit<0>().getUnitName(), internal::unitName(Unit::eUnit(r.target)));
        // A unit into itself must return the value untouched, so equality is exact and the row
        // stays out of the error statistics.
        if (r.kind == "copy") {
            EXPECT_EQ(got.data().index(), src.data().index());
            std::visit(
                [&](const auto& g) {
                    using V = std::decay_t<decltype(g)>;
                    EXPECT_TRUE(g == std::get<V>(src.data()));
                },
                got.data());
            continue;
        }
        std::visit(
            [&](const auto& g) {
                using V = std::decay_t<decltype(g)>;
                long double value;
                if constexpr (std::is_same_v<V, double>) {
                    EXPECT_EQ(r.kind, "d");
                    value = g;
                } else {
                    EXPECT_NE(r.kind, "d");
                    EXPECT_TRUE(oneSign(g)) << g;
                    EXPECT_TRUE(fieldsBelow60(g)) << g;
                    value = total(g);
                }
                // The subtraction is made in long double and just the small difference is
                // narrowed. Narrowing the value first would add a rounding error to the one
                // measured.
                const double err = std::fabs((double)(value - r.expected));
                worst = std::max(worst, err / r.tolerance);
                sumSquares += (err / r.tolerance) * (err / r.tolerance);
                EXPECT_LE(err, r.tolerance) << "wanted " << r.expected << " got " << (double)value << " diff "
                                            << (double)(value - r.expected);
                // The tolerance alone would accept 360 in place of a value just under it; the
                // bounds refuse a result that rounded onto the excluded end.
                if (r.bounded) {
                    EXPECT_GE(value, r.lo);
                    EXPECT_LT(value, r.hi);
                }
            },
            got.data());
        ++checked;
    }
    // One target in 19 is the source itself: 57 rows are copies and 1026 reach this count.
    EXPECT_EQ(checked, 19 * 3 * 18);
    std::printf("angle conversions against exact values: max %.3f, rms %.3f of the tolerance over %d pairs\n",
                worst, std::sqrt(sumSquares / checked), checked);
}

// Random angles through every unit and back into degrees: the same angle, modulo a turn, and sexagesimal
// fields of one sign below 60 on the way.
TEST(AngleConversionTable, RoundTripsThroughEveryUnit) {
    const Unit::eUnit ids[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 26};
    std::mt19937_64 rng(1234);
    // Nearly three turns either way, so the units with a range have whole turns to remove.
    std::uniform_real_distribution<double> deg(-1000.0, 1000.0);
    for (int i = 0; i < 5000; ++i) {
        const double x = deg(rng);
        const Angle a = makeAngle(x, 7);
        for (Unit::eUnit t : ids) {
            const Angle mid = a.convertTo(t);
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (!std::is_same_v<V, double>) {
                        ASSERT_TRUE(oneSign(v)) << v;
                        ASSERT_TRUE(fieldsBelow60(v)) << v;
                    }
                },
                mid.data());
            // Units with a range drop whole turns: 725 through Deg360 comes back as 5. The
            // difference of -720 has remainder 0 by 360, where a plain comparison would fail.
            const double back = std::get<double>(mid.convertTo(7).data());
            ASSERT_NEAR(std::remainder(back - x, 360.0), 0.0, 1e-11) << x << " through " << t;
        }
    }
}

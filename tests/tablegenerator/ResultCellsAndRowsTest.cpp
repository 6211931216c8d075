// Result cells, columns and the layout of columns into rows per date: the
// missing-value cells of each column kind, the dates of events, the worked
// example of the layout with and without skipping empty lines, and its
// failures.

#include "orvel/tablegenerator/IndexedResult.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace orvel::tablegenerator {
namespace {

// Checks how typed result columns are gathered and then laid out as table rows. A test fills a
// VectorResultComputation, alone or inside an IndexedResult, through its emplaceBack calls; each
// column carries its cells, a missing-value cell, a round flag and optional indices. A column
// without indices holds one cell per date, while RowIndices gives the date number of each cell.
// The layout tests then call scatter, which needs a format list per column, or safeMove, and read
// the columns and rowsPerTime from result. The helpers below build string cells and turn columns
// back into text, so expected tables can be written literally.
TEST(ResultCell, AlternativesKeepTheirIndices) {
    // index() is an alternative's position in the variant, so inserting or reordering types ahead
    // of one of these shifts its number. The explicit std::int32_t and std::int64_t pick between
    // two separate integer alternatives, 1 and 7.
    EXPECT_EQ(ResultCell(std::int32_t{1}).index(), 1u);
    EXPECT_EQ(ResultCell(Date(JulianDay<TT>(2451545.0, 0.0))).index(), 2u);
    EXPECT_EQ(ResultCell(Pos()).index(), 3u);
    EXPECT_EQ(ResultCell(makeAngle(1.0, Unit::Id::Deg)).index(), 4u);
    EXPECT_EQ(ResultCell(makeElapsedTime(1.0, Unit::Id::Second)).index(), 5u);
    EXPECT_EQ(ResultCell(1.0).index(), 6u);
    EXPECT_EQ(ResultCell(std::int64_t{2460000}).index(), 7u);
    EXPECT_EQ(ResultCell(std::string("x")).index(), 8u);
    EXPECT_EQ(
        ResultCell(makeDiffLonLat(makeAngle(1.0, Unit::Id::Deg), makeAngle(2.0, Unit::Id::Arcsec))).index(),
        9u);
    EXPECT_EQ(ResultCell(Luminance(21.5, UnitLuminance(MPSAS{}))).index(), 10u);
}

// An angle value is either a plain double or a sexagesimal form, and NaN is looked for in the last
// field of that form: seconds or minutes. The final std::get throws if the value holds some other
// alternative, so a new form needs its own branch here.
bool isNaNAngle(const AngleValue& v) {
    if (const double* d = std::get_if<double>(&v))
        return std::isnan(*d);
    if (const auto* x = std::get_if<AngleXMSRaw>(&v))
        return std::isnan(x->seconds);
    return std::isnan(std::get<AngleXMRaw>(v).minutes);
}

TEST(VectorResultComputation, MissingValueCellsFollowTheColumnKind) {
    VectorResultComputation acc;
    std::vector<ResultCell> cells;
    // std::nullopt in place of the values still appends a column: it has no cells, but its
    // missing-value cell is set from the type or unit given.
    acc.emplaceBackScalar<std::int32_t>(cells, std::nullopt);
    acc.emplaceBackScalar<double>(cells, std::nullopt);
    acc.emplaceBackString(cells, std::nullopt);
    acc.emplaceBackAngle(cells, Unit::Id::DMS180, std::nullopt);
    acc.emplaceBackAngle(cells, Unit::Id::Deg, std::nullopt);
    acc.emplaceBackElapsedTime(cells, Unit::Id::HMS, std::nullopt);
    acc.emplaceBackDiffLonLat(cells, Unit::Id::HMS, Unit::Id::Arcsec, std::nullopt);
    // An assertion that stops the test, because the checks below index results up to 6.
    ASSERT_EQ(acc.results.size(), 7u);
    for (const auto& column : acc.results) {
        EXPECT_TRUE(column.round);
        EXPECT_TRUE(column.values.empty());
        EXPECT_FALSE(column.indices);
    }
    // An integer has no NaN, so the largest 32-bit value marks a missing one.
    EXPECT_EQ(std::get<std::int32_t>(acc.results[0].invalid), 2147483647);
    EXPECT_TRUE(std::isnan(std::get<double>(acc.results[1].invalid)));
    EXPECT_EQ(std::get<std::string>(acc.results[2].invalid), "...");
    // The missing angle keeps the unit of its column, and that unit decides which form the NaN is
    // stored in; hence the check through isNaNAngle instead of a plain double.
    const Angle& dms = std::get<Angle>(acc.results[3].invalid);
    EXPECT_EQ(dms.cunit<0>().getUnit(), Unit::Id::DMS180);
    EXPECT_TRUE(isNaNAngle(dms.data()));
    EXPECT_EQ(std::get<Angle>(acc.results[4].invalid).cunit<0>().getUnit(), Unit::Id::Deg);
    const ElapsedTime& hms = std::get<ElapsedTime>(acc.results[5].invalid);
    EXPECT_EQ(hms.cunit<0>().getUnit(), Unit::Id::HMS);
    EXPECT_TRUE(isNaNAngle(hms.data()));
    // The two halves of the pair have independent units, here HMS and Arcsec, and both must be
    // NaN.
    const DiffLonLat& pair = std::get<DiffLonLat>(acc.results[6].invalid);
    EXPECT_EQ(pair.firstUnit().getUnit(), Unit::Id::HMS);
    EXPECT_EQ(pair.secondUnit().getUnit(), Unit::Id::Arcsec);
    EXPECT_TRUE(isNaNAngle(pair.first()));
    EXPECT_TRUE(isNaNAngle(pair.second()));
}

TEST(VectorResultComputation, EmplaceBackMovesTheCells) {
    VectorResultComputation acc;
    std::vector<ResultCell> cells{ResultCell(1.0), ResultCell(2.0)};
    acc.emplaceBack(cells, ResultCell(std::string("-")), RowIndices{0, 3}, false);
    // The call empties the caller's vector, so cells can't be reused for a second column without
    // being refilled.
    EXPECT_TRUE(cells.empty());
    ASSERT_EQ(acc.results.size(), 1u);
    EXPECT_EQ(acc.results[0].values.size(), 2u);
    EXPECT_EQ(*acc.results[0].indices, (RowIndices{0, 3}));
    EXPECT_FALSE(acc.results[0].round);
}

TEST(VectorResultComputation, DatesOfEventsAreSetOnce) {
    VectorResultComputation acc;
    // An empty list counts as set: it is the presence of the optional, not its length, that makes
    // the second call throw.
    acc.setDateOfEvents({});
    ASSERT_TRUE(acc.dateOfEvents);
    EXPECT_TRUE(acc.dateOfEvents->empty());
    try {
        acc.setDateOfEvents({JulianDay<TT>(2451545.0, 0.0)});
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Date of events are already produced by another content");
    }
    // The refused call must leave the first list in place.
    EXPECT_TRUE(acc.dateOfEvents->empty());
}

// Cells are strings named after their content, so that the rows read as text.
ResultCell cell(const char* text) {
    return ResultCell(std::string(text));
}

// An unfilled cell (std::monostate) reads as "-". A cell of any type but string makes std::get
// throw, so this suits only columns built with cell().
std::vector<std::string> columnText(const std::vector<ResultCell>& column) {
    std::vector<std::string> out;
    for (const ResultCell& c : column)
        out.push_back(std::holds_alternative<std::monostate>(c) ? "-" : std::get<std::string>(c));
    return out;
}

// The worked example: dates d0 d1 d2, events a b c at dates 0 0 2, and optionally an
// unindexed column p0 p1 p2.
IndexedResult example(bool withUnindexed, bool eventsFormatted = true) {
    IndexedResult r;
    r.result.hasDate = true;
    std::vector<ResultCell> dates{cell("d0"), cell("d1"), cell("d2")};
    // Without indices, cell k belongs to date k, which is what ties d0, d1 and d2 to their rows.
    r.computation.emplaceBack(dates, cell("no date"), std::nullopt, true);
    std::vector<ResultCell> events{cell("a"), cell("b"), cell("c")};
    // The indices put a and b both on d0 and c on d2, leaving d1 without an event.
    r.computation.emplaceBack(events, cell("..."), RowIndices{0, 0, 2}, false);
    // One format list per column, in column order; eventsFormatted = false gives the events column
    // an empty list while keeping the entry itself.
    r.result.formats = {{"%s"},
                        eventsFormatted ? std::vector<std::string>{"%s"} : std::vector<std::string>{}};
    if (withUnindexed) {
        std::vector<ResultCell> p{cell("p0"), cell("p1"), cell("p2")};
        r.computation.emplaceBack(p, cell("..."), std::nullopt, true);
        r.result.formats.push_back({"%s"});
    }
    return r;
}

TEST(IndexedResult, ScatterLaysTheWorkedExampleOut) {
    using S = std::vector<std::string>;
    struct Case {
        bool skip;
        bool withUnindexed;
        std::vector<std::uint64_t> rowsPerTime;
        S dates, events, unindexed;
    };
    // Date d0 takes two rows for a and b, and the date is repeated on both, whereas p0 fills just
    // the first. Skipping drops d1 when only events are present, giving {2, 1}; with the unindexed
    // column p1 fills that row, so d1 stays and skipping changes nothing.
    const Case cases[] = {
        {false, false, {2, 1, 1}, {"d0", "d0", "d1", "d2"}, {"a", "b", "-", "c"}, {}},
        {true, false, {2, 1}, {"d0", "d0", "d2"}, {"a", "b", "c"}, {}},
        {false, true, {2, 1, 1}, {"d0", "d0", "d1", "d2"}, {"a", "b", "-", "c"}, {"p0", "-", "p1", "p2"}},
        {true, true, {2, 1, 1}, {"d0", "d0", "d1", "d2"}, {"a", "b", "-", "c"}, {"p0", "-", "p1", "p2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skip ? "skip" : "keep") + (c.withUnindexed ? " with unindexed" : ""));
        IndexedResult r = example(c.withUnindexed);
        // The second argument is the number of dates, three in the example.
        r.scatter(c.skip, 3);
        EXPECT_EQ(r.result.rowsPerTime, c.rowsPerTime);
        ASSERT_EQ(r.result.columns.size(), c.withUnindexed ? 3u : 2u);
        EXPECT_EQ(columnText(r.result.columns[0]), c.dates);
        EXPECT_EQ(columnText(r.result.columns[1]), c.events);
        if (c.withUnindexed) {
            EXPECT_EQ(columnText(r.result.columns[2]), c.unindexed);
        }
        // The flags and missing-value cells are those of the columns, the date's included.
        EXPECT_EQ(r.result.roundFlags[0], 1);
        EXPECT_EQ(r.result.roundFlags[1], 0);
        EXPECT_EQ(std::get<std::string>(r.result.invalidCells[0]), "no date");
    }
}

TEST(IndexedResult, CountsAndFirstRows) {
    IndexedResult r = example(false);
    // Without skipping, a date that has no event still counts one row, so d1 gives 1; with
    // skipping it gives 0. The zero keeps its place here, while rowsPerTime after scatter has no
    // entry for a skipped date.
    EXPECT_EQ(r.countPerTime(false, 3), (std::vector<std::uint64_t>{2, 1, 1}));
    EXPECT_EQ(r.countPerTime(true, 3), (std::vector<std::uint64_t>{2, 0, 1}));
    // A running sum that excludes the current date gives each date's first row: 0, then 0 + 2 = 2,
    // then 2 + 0 = 2.
    EXPECT_EQ(r.accumPerTime({2, 0, 1}), (std::vector<std::uint64_t>{0, 2, 2}));
    EXPECT_TRUE(r.accumPerTime({}).empty());
}

TEST(IndexedResult, OnlyADateColumn) {
    for (bool skip : {false, true}) {
        IndexedResult r;
        r.result.hasDate = true;
        std::vector<ResultCell> dates{cell("d0"), cell("d1")};
        r.computation.emplaceBack(dates, cell("-"), std::nullopt, true);
        r.result.formats = {{"%s"}};
        r.scatter(skip, 2);
        // A date alone does not make a line non-empty, so skipping removes both rows.
        EXPECT_EQ(r.result.columns[0].size(), skip ? 0u : 2u);
        const std::vector<std::uint64_t> rowsPerTime =
            skip ? std::vector<std::uint64_t>{} : std::vector<std::uint64_t>{1, 1};
        EXPECT_EQ(r.result.rowsPerTime, rowsPerTime);
    }
}

TEST(IndexedResult, EventColumnWithoutEventsAndSkippedLinesHasNoRow) {
    IndexedResult r;
    r.result.hasDate = true;
    std::vector<ResultCell> dates{cell("d0"), cell("d1")};
    r.computation.emplaceBack(dates, cell("-"), std::nullopt, true);
    std::vector<ResultCell> none;
    // An empty RowIndices is not the same as std::nullopt: the column is one of events, and there
    // happen to be none.
    r.computation.emplaceBack(none, cell("..."), RowIndices{}, true);
    r.result.formats = {{"%s"}, {"%s"}};
    r.scatter(true, 2);
    EXPECT_TRUE(r.result.rowsPerTime.empty());
    EXPECT_TRUE(r.result.columns[0].empty());
    EXPECT_TRUE(r.result.columns[1].empty());
}

TEST(IndexedResult, ColumnWithEmptyFormatListComesOutEmpty) {
    IndexedResult r = example(false, false);
    r.scatter(false, 3);
    // The events still decide the row count, 2 + 1 + 1 = 4, but none of their cells is placed, so
    // all four stay std::monostate.
    EXPECT_EQ(columnText(r.result.columns[1]), (std::vector<std::string>{"-", "-", "-", "-"}));
}

TEST(IndexedResult, ScatterRefusesBadIndicesAndMissingFormats) {
    struct Case {
        const char* what;
        RowIndices indices;
        std::size_t cells;
        std::size_t formats;
    };
    // Each case breaks one rule and keeps the others. With three dates the highest valid index is
    // 2, so 3 fails; {0, 1, 2} are valid dates but only two cells exist; the last has matching
    // cells and indices but one format list for two columns.
    const Case cases[] = {
        {"index not below the number of dates", {0, 3}, 2, 2},
        {"more indices than cells", {0, 1, 2}, 2, 2},
        {"fewer format lists than columns", {0}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IndexedResult r;
        r.result.hasDate = true;
        std::vector<ResultCell> dates{cell("d0"), cell("d1"), cell("d2")};
        r.computation.emplaceBack(dates, cell("-"), std::nullopt, true);
        std::vector<ResultCell> events(c.cells, cell("e"));
        r.computation.emplaceBack(events, cell("..."), c.indices, true);
        r.result.formats.assign(c.formats, {"%s"});
        EXPECT_THROW(r.scatter(false, 3), std::out_of_range);
    }
    // An unindexed column with more cells than row dates.
    IndexedResult r;
    r.result.hasDate = true;
    std::vector<ResultCell> dates{cell("d0")};
    r.computation.emplaceBack(dates, cell("-"), std::nullopt, true);
    std::vector<ResultCell> values{cell("v0"), cell("v1")};
    r.computation.emplaceBack(values, cell("..."), std::nullopt, true);
    r.result.formats = {{"%s"}, {"%s"}};
    // With a single date, v1 has no date to belong to.
    EXPECT_THROW(r.scatter(false, 1), std::out_of_range);
}

TEST(IndexedResult, SafeMoveChecksThatEventsAgree) {
    // Builds two columns with as many cells as indices, so that only the indices can disagree.
    auto make = [](RowIndices first, std::optional<RowIndices> second) {
        IndexedResult r;
        std::vector<ResultCell> a(first.size(), cell("a"));
        r.computation.emplaceBack(a, cell("..."), first, true);
        std::vector<ResultCell> b(second ? second->size() : 1, cell("b"));
        r.computation.emplaceBack(b, cell("..."), second, false);
        return r;
    };
    IndexedResult same = make({0, 2}, RowIndices{0, 2});
    // safeMove hands the columns over without laying them out by date, so no formats are needed, b
    // stays two cells long and rowsPerTime remains empty.
    same.safeMove();
    ASSERT_EQ(same.result.columns.size(), 2u);
    EXPECT_EQ(columnText(same.result.columns[1]), (std::vector<std::string>{"b", "b"}));
    EXPECT_TRUE(same.result.rowsPerTime.empty());
    EXPECT_EQ(same.result.roundFlags, (std::vector<std::int32_t>{1, 0}));

    // The second column has one more event, at date 2, than the first.
    IndexedResult more = make({0, 2}, RowIndices{0, 2, 2});
    try {
        more.safeMove();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Number and times of phenomena are not the same for all outputs");
    }

    // Column 0 without indices while a later column has some.
    IndexedResult r;
    std::vector<ResultCell> a{cell("a")};
    r.computation.emplaceBack(a, cell("..."), std::nullopt, true);
    std::vector<ResultCell> b{cell("b")};
    r.computation.emplaceBack(b, cell("..."), RowIndices{0}, true);
    // This is the exception of reading an empty optional through value(). It does not derive from
    // std::runtime_error, so a handler for the mismatch above would not catch it.
    EXPECT_THROW(r.safeMove(), std::bad_optional_access);
}

} // namespace
} // namespace orvel::tablegenerator

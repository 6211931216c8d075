// The texts written for the tags of a request template, and the format-tag
// sections chosen and inserted without overwriting.
#include "RequestTags.h"

#include "orvel/config/ConfigReader.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using orvel::GregorianCalendarDate;
using orvel::TT;

// The angles are built from degrees, minutes and seconds: 2 + 20/60 + 14/3600 gives 2.337222,
// negated for the longitude. The height is 67 m in kilometres.
RequestPlaceAndEpoch request() {
    RequestPlaceAndEpoch r;
    r.id = 301;
    r.longitude_deg = -(2 + 20 / 60.0 + 14 / 3600.0);
    r.latitude_deg = 48 + 50 / 60.0 + 11 / 3600.0;
    r.height_km = 67 / 1000.0;
    r.start = GregorianCalendarDate<TT>(2026, 5, 17, 23, 59, 59.6, TT());
    r.stop = GregorianCalendarDate<TT>(2026, 5, 19, 0, 0, 0.0, TT());
    r.stepValue = 2.7;
    r.stepUnit = "Day";
    return r;
}

TEST(RequestTags, BaseTagTexts) {
    const RequestTags tags = buildBaseTags(request());
    const RequestTags expected = {
        {"+ID+", "301"},
        {"+OBSERVER_LON+", "-2.337222"},
        {"+OBSERVER_LAT+", "48.836389"},
        {"+OBSERVER_HEIGHT+", "0.067000"},
        {"+VALUE_START_DATE+", "2026 05 18 00 00 00"}, // 23:59:59.6 rounds into the next day
        {"+VALUE_END_DATE+", "2026 05 19 00 00 00"},
        {"+VALUE_STEP+", "2.700000"},
        {"+VALUE_STEP_DAY+", "2.000000"},
        {"+UNIT_STEP+", "Day"},
    };
    EXPECT_EQ(tags, expected);
}

// Fractions of a day are dropped, but the result is at least one: 2.7 days give 2, while 6 hours,
// a quarter of a day, give 1.
TEST(RequestTags, StepInWholeDaysAndTimeToZero) {
    const struct {
        double step;
        const char* unit;
        double days;
    } cases[] = {
        {2.7, "Day", 2.0}, {0.5, "Day", 1.0}, {6, "Hour", 1.0}, {90, "Minute", 1.0}, {40, "Day", 40.0}};
    for (const auto& c : cases)
        EXPECT_EQ(stepInWholeDays(c.step, c.unit), c.days) << c.step << " " << c.unit;
    RequestPlaceAndEpoch r = request();
    r.timeToZero = true;
    // The time is cut from the unrounded date, so the day stays the 17th; the button text rounds
    // the same start up to the 18th.
    EXPECT_EQ(buildBaseTags(r).at("+VALUE_START_DATE+"), "2026 05 17 00 00 00.");
    EXPECT_EQ(formatButtonDate(r.start), "2026-05-18 00:00:00");
}

// The "iso" section also offers a value for +ID+, yet the 301 already there stays.
TEST(RequestTags, FormatSectionsAreChosenAndNeverOverwriteATag) {
    std::istringstream json(R"({"iso": {"+D+": "iso", "+ID+": "no"}, "jd": {"+D+": "jd"},
        "sexagesimal": {"+C+": ["HMS24", "a\"b"]}, "decimal": {"+C+": []}})");
    orvel::ConfigReader formats;
    json >> formats;
    RequestTags tags = {{"+ID+", "301"}};
    // The flags pick "iso" over "jd" and "sexagesimal" over "decimal". An array becomes a list of
    // quoted strings with inner quotes escaped again.
    addFormatTags(formats, true, true, tags);
    EXPECT_EQ(tags, (RequestTags{{"+ID+", "301"}, {"+D+", "iso"}, {"+C+", R"("HMS24", "a\"b")"}}));
    RequestTags other;
    addFormatTags(formats, false, false, other);
    // An empty array still adds its tag, with an empty text.
    EXPECT_EQ(other, (RequestTags{{"+D+", "jd"}, {"+C+", ""}}));
}

} // namespace

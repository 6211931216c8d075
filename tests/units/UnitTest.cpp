// Unit identifiers, names, ranges, name lists and printed fields.
#include "orvel/units/Unit.h"
#include "orvel/units/BuildStringFromKeysMap.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitRound.h"
#include "orvel/units/UnitRuntime.h"
#include "orvel/units/UnitStatic.h"
#include "units/MessageOf.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace orvel;

namespace {

// Names paired with their identifiers, in identifier order and with gaps where an identifier has
// no name. A new unit has to be added here and in kAllNames, the expected count of 35 has to
// change, and its identifier must leave the list of rejected ones.
const std::vector<std::pair<const char*, int>> kNamedUnits = {
    {"Km", 1},     {"AU", 4},       {"TenMm", 5},   {"Rad", 6},          {"Deg", 7},     {"Deg360", 8},
    {"Deg180", 9}, {"Arcmin", 10},  {"Arcsec", 11}, {"DMS360", 12},      {"DM360", 13},  {"DMS180", 14},
    {"DM180", 15}, {"HMS", 16},     {"HMS12", 17},  {"HMS24", 18},       {"HM", 19},     {"HM12", 20},
    {"HM24", 21},  {"Hour24", 22},  {"Day", 23},    {"Hour", 24},        {"Minute", 25}, {"Second", 26},
    {"UT1", 27},   {"UTC", 28},     {"TAI", 29},    {"TT", 30},          {"TCG", 31},    {"TCB", 32},
    {"TDB", 33},   {"Celsius", 36}, {"Kelvin", 37}, {"NanoLambert", 39}, {"MPSAS", 40},
};

// The list is compared character for character inside the error message, so it must stay in byte
// order: 'AU' comes before 'Arcmin' because 'U' sorts below 'r', and a prefix such as 'HM' comes
// before 'HM12'.
const std::string kAllNames =
    "[ 'AU', 'Arcmin', 'Arcsec', 'Celsius', 'DM180', 'DM360', 'DMS180', 'DMS360', 'Day', 'Deg', 'Deg180', "
    "'Deg360', 'HM', 'HM12', 'HM24', 'HMS', 'HMS12', 'HMS24', 'Hour', 'Hour24', 'Kelvin', 'Km', 'MPSAS', "
    "'Minute', 'NanoLambert', 'Rad', 'Second', 'TAI', 'TCB', 'TCG', 'TDB', 'TT', 'TenMm', 'UT1', 'UTC' ]";

using test::messageOf;

} // namespace

TEST(Unit, NamesAndIdentifiersRoundTripForAllNamedUnits) {
    // A dropped row would otherwise go unnoticed, since the loop checks just the rows that are
    // present.
    ASSERT_EQ(kNamedUnits.size(), 35u);
    for (const auto& [name, id] : kNamedUnits) {
        EXPECT_EQ(Unit::getUnitFromName(name), id) << name;
        EXPECT_EQ(Unit::getUnitFromId(Unit::eUnit(id)), name) << id;
    }
}

TEST(Unit, UnknownIdentifiersAndNamesGiveTheExactMessages) {
    // Having an identifier does not imply having a name: 35 belongs to LocalTime, and 42 and 43
    // are the units of an unset UnitAngle and UnitDate. The message repeats the number, so the
    // cast to eUnit must preserve -1 and 32767.
    for (int id : {2, 3, 34, 35, 38, 41, 42, 43, 44, 45, 0, -1, 46, 32767}) {
        EXPECT_EQ(messageOf([&] { Unit::getUnitFromId(Unit::eUnit(id)); }),
                  "In Unit::getUnitFromId : Unknown unit '" + std::to_string(id) + "'")
            << id;
    }
    // Matching is exact: case and a trailing space count, and the "Dyn." prefix that runtime
    // records print is not accepted back as input.
    for (std::string name : {"", "km", "deg", "HMS ", "Dyn.Deg", "UTCOffset"}) {
        EXPECT_EQ(messageOf([&] { Unit::getUnitFromName(name); }),
                  "In Unit::getUnitFromName : Unknown unit '" + name + "'. Possible values : " + kAllNames)
            << name;
    }
}

TEST(Unit, RangesOfTheNineBoundedNames) {
    const std::map<std::string, std::tuple<double, double>> expected = {
        {"Deg360", {0, 360}},    {"DMS360", {0, 360}},    {"DM360", {0, 360}},
        {"Deg180", {-180, 180}}, {"DMS180", {-180, 180}}, {"DM180", {-180, 180}},
        {"HMS24", {0, 24}},      {"HM24", {0, 24}},       {"Hour24", {0, 24}},
    };
    for (const auto& [name, range] : expected)
        EXPECT_EQ(Unit::getRangeFromName<double>(name), range) << name;
    const std::string list =
        "[ 'DM180', 'DM360', 'DMS180', 'DMS360', 'Deg180', 'Deg360', 'HM24', 'HMS24', 'Hour24' ]";
    // The first four are valid units without a range, yet they get the same "Unknown unit" text as
    // the empty name. This message has no leading "In " and lists the nine bounded names instead
    // of all 35.
    for (std::string name : {"Deg", "HMS12", "HMS", "Km", ""})
        EXPECT_EQ(messageOf([&] { Unit::getRangeFromName<double>(name); }),
                  "Unit::getRangeFromName : Unknown unit '" + name + "'. Possible values : " + list)
            << name;
}

TEST(Unit, KeyListText) {
    // Both spaces remain because the opening "[ " and the closing " ]" are written even with no
    // key between them.
    EXPECT_EQ(buildStringFromKeysMap(std::map<std::string, int>{}), "[  ]");
    EXPECT_EQ(buildStringFromKeysMap(std::map<std::string, int>{{"x", 1}}), "[ 'x' ]");
    // Byte-wise order: upper case before lower case.
    EXPECT_EQ(buildStringFromKeysMap(std::map<std::string, double>{{"b", 1}, {"B", 2}, {"a", 3}}),
              "[ 'B', 'a', 'b' ]");
}

TEST(Unit, StaticTagsCarryTheirIdentifierAndName) {
    EXPECT_EQ(Km().getId(), 1);
    // The template argument is itself the identifier, so DegreeRaw<Deg360> reports 8 and
    // HourRaw<22> below takes the name of identifier 22.
    EXPECT_EQ(DegreeRaw<Deg360>().getId(), 8);
    EXPECT_STREQ(Radian::name, "Rad");
    EXPECT_STREQ(Arcminute::name, "Arcmin");
    EXPECT_STREQ(HourRaw<22>::name, "Hour24");
    EXPECT_STREQ(HMSRaw<17>::name, "HMS12");
    EXPECT_STREQ(TT::name, "TT");
    // This tag has no name, so code that reads name must be ready for a null pointer.
    EXPECT_EQ(UTCOffset::name, nullptr);
    EXPECT_EQ(LocalTime().getId(), 35);
    EXPECT_TRUE(Km() == Km());
    // A tag stores nothing beyond its identifier; a virtual function or an extra data member would
    // break this.
    static_assert(sizeof(Km) == sizeof(Unit::eUnit));
    static_assert(std::is_trivially_copyable_v<DegreeRaw<9>>);
}

TEST(Unit, RoundPriorityOfEachTagFamily) {
    // Joins the priority letters into a string, so each check covers their order as well as their
    // presence.
    auto letters = [](const RoundPriority& p) { return std::string(p.begin(), p.end()); };
    EXPECT_EQ(letters(UnitRound<DMS180>::roundPriority), "dims");
    EXPECT_EQ(letters(UnitRound<DMS360>::roundPriority), "dims");
    EXPECT_EQ(letters(UnitRound<DM360>::roundPriority), "dm");
    EXPECT_EQ(letters(UnitRound<HMSRaw<18>>::roundPriority), "hims");
    EXPECT_EQ(letters(UnitRound<HMRaw<20>>::roundPriority), "hm");
    EXPECT_EQ(letters(UnitRound<TT>::roundPriority), "YMDhms");
    EXPECT_EQ(letters(UnitRound<UTCOffset>::roundPriority), "YMDhms");
    EXPECT_EQ(letters(UnitRound<LocalTime>::roundPriority), "YMDhms");
    EXPECT_EQ(letters(UnitRound<Radian>::roundPriority), "N");
    EXPECT_EQ(letters(UnitRound<Second>::roundPriority), "N");
    EXPECT_EQ(letters(UnitRound<HourRaw<22>>::roundPriority), "N");
    EXPECT_EQ(letters(UnitRound<MPSAS>::roundPriority), "N");
    const std::vector<char> copy = UnitRound<HMSRaw<16>>::roundPriority;
    EXPECT_EQ(copy, (std::vector<char>{'h', 'i', 'm', 's'}));
}

// A static initialiser of another translation unit may read the tables before main.
namespace {
// Initialisation order between translation units is unspecified, so these two reads may run before
// another file's ordinary globals are built. A lookup that throws here would end the program
// before any test starts.
const std::vector<char> kEarlyPriority = UnitRound<DMS360>::roundPriority;
const Unit::eUnit kEarlyId = Unit::getUnitFromName("HM24");
} // namespace

TEST(Unit, TablesAreReadyDuringStaticInitialisation) {
    EXPECT_EQ(kEarlyPriority, (std::vector<char>{'d', 'i', 'm', 's'}));
    EXPECT_EQ(kEarlyId, 21);
}

TEST(Unit, RuntimeRecordsAndTheirNames) {
    const UnitAngle unset;
    EXPECT_EQ(unset.getKind(), 42);
    EXPECT_EQ(unset.getUnit(), 42);
    EXPECT_EQ(unset.getUnitName(), nullptr);
    // With a null unit name, getName yields the bare prefix; a set unit appends its name, as in
    // "Dyn.Deg".
    EXPECT_EQ(unset.getName(), "Dyn.");
    const UnitAngle deg{DegreeRaw<7>()};
    EXPECT_EQ(deg.getUnit(), 7);
    EXPECT_EQ(deg.getName(), "Dyn.Deg");
    EXPECT_EQ(UnitSignedDistance(AU()).getName(), "Dyn.AU");
    EXPECT_EQ(UnitElapsedTime().getKind(), 44);
    EXPECT_EQ(UnitDate().getUnit(), 43);
    EXPECT_EQ(UnitLuminance(MPSAS()).getName(), "Dyn.MPSAS");
    // Holding the name in a std::string member would break this.
    static_assert(std::is_trivially_copyable_v<UnitAngle>);
}

TEST(Unit, UTCOffsetTag) {
    // The default value is the largest 32-bit int, which keeps it distinct from a real offset of
    // zero.
    EXPECT_EQ(UTCOffset().offset, 2147483647);
    // Hours and minutes each carry the sign: -5 * 3600 - 30 * 60 = -19800 seconds. The text form
    // shows the sign once, in front.
    EXPECT_EQ(UTCOffset(-5, -30).offset, -19800);
    EXPECT_EQ(UTCOffset(5, 45).toString(), "+05:45");
    EXPECT_EQ(UTCOffset(-5, -30).toString(), "-05:30");
    EXPECT_EQ(UTCOffset(0, 0).toString(), "+00:00");
    // Two digits is a minimum width, so larger hours are not cut.
    EXPECT_EQ(UTCOffset(123, 0).toString(), "+123:00");
    EXPECT_TRUE(UTCOffset(1, 0) != UTCOffset(0, 60 + 1));
    // Sixty minutes are accepted and equal one hour, both being 3600 seconds, while 61 minutes
    // give 3660 and differ.
    EXPECT_FALSE(UTCOffset(1, 0) != UTCOffset(0, 60));
}

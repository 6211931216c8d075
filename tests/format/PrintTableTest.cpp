// One byte-exact table of (format, value kind, value, expected text) for
// every printer: the worked examples and edge cases of the format language
// and of the printers, with the failures and the text written before them.
// A "." in an expected text stands for nothing; blanks are written as they are.

#include "orvel/format/PrintAngle.h"
#include "orvel/format/PrintDate.h"
#include "orvel/format/PrintDateVariant.h"
#include "orvel/format/PrintElapsedTime.h"
#include "orvel/format/PrintFields.h"
#include "orvel/format/PrintLuminance.h"
#include "orvel/format/PrintNumber.h"
#include "orvel/format/PrintPos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace orvel {
namespace {

// Value kinds of the table.
struct XMS { int units; int minutes; double seconds; };  // degrees or hours, minutes, seconds
// Goes straight to the field printer, with no angle class in between. Each field carries the sign
// itself: {0, -0.5} is a negative angle whose minus can only come from the minutes, printed as "-0
// 0.50" by "%dd %5.2fm".
struct XM { int units; double minutes; };                // degrees or hours, decimal minutes
// Calls the shared date printer directly, so a row can combine any unit name, zone texts and field
// values, such as NaN seconds. The struct holds bare pointers and owns no text; the strings must
// live as long as the static table, which literals do.
struct Cal {                                             // calendar date fields
    // Appears in the message for an invalid key, not in the printed date.
    const char* unitName;
    int year, month, day, hour, minute;
    double second;
    // Text for the key z: an offset such as "+01:00", or empty for TT, where "%cz" then adds
    // nothing.
    const char* z;
    // Text for the key Z: the name of the scale or zone, such as "TT" or "UTC-05:30".
    const char* Z;
};
// The two parts are joined when printed: {2451545.0, 0.25} with "%.5fT" gives "2451545.25000".
// Kept apart, the fraction can be finer than a single double of that size allows.
struct JD { double day; double fraction; };

using Value = std::variant<double, int, long, XMS, XM, Cal, JD, AngleXMSRaw, AngleXMRaw, AngleValue, Angle,
                           ElapsedTime, Luminance, Pos, AngleDifferencePair, GregorianCalendarDate<TT>,
                           GregorianCalendarDate<UTC>, JulianCalendarDate<TDB>, GregorianCalendarDate<UTCOffset>,
                           JulianCalendarDate<UTCOffset>, JulianDay<TT>, JulianDay<TAI>,
                           GregorianCalendarDate<LocalTime>, Date>;

// Parse means that building the FormatDataSpecifier throws; Runtime and OutOfRange are thrown
// later, while printing. The last two need separate kinds because std::out_of_range derives from
// std::logic_error, so a catch of std::runtime_error would let it through.
enum class Fails { No, Runtime, OutOfRange, Parse };

// An aggregate with defaults: a successful row lists just formats, value and text, while a failing
// one adds its kind and, where the wording is checked, the message.
struct Row {
    // One string per component: a position takes coordinate k from string k, and a pair of angle
    // differences uses two. An empty list can be built into a specifier but ends in
    // std::out_of_range at the first print.
    std::vector<std::string> formats;
    // The type of the literal selects the alternative and with it the printer. "%.3fN" prints the
    // int 7 as "7", but would print 7.0 as "7.000"; keep the decimal point or the L suffix when
    // editing a row.
    Value value;
    std::string expected;  // the whole text, or what is written before the failure
    Fails fails = Fails::No;
    // Needed for Parse and Runtime rows: EXPECT_STREQ counts null as different from any text, so
    // forgetting it fails the row. OutOfRange rows leave it null because just the exception type
    // is tested.
    const char* message = nullptr;
};

// Chooses the printer by the alternative held. The field structs have no FormatData type here and
// call the internal field printers; other values go through FormatData. Both members are
// references, so a Visitor must not outlive the stream and specifier it was given.
struct Visitor {
    std::ostream& out;
    const FormatDataSpecifier& spec;
    void operator()(double v) const { out << FormatData<double>(spec, v); }
    void operator()(int v) const { out << FormatData<int>(spec, v); }
    void operator()(long v) const { out << FormatData<long>(spec, v); }
    // The field printers take one list of flags, the first. With no list at all this statement
    // ends in std::out_of_range, as the row with an empty list and XMS{1, 2, 3.0} expects.
    void operator()(const XMS& v) const { internal::printAngleXMSFields(out, spec.getFlags(0), v.units, v.minutes, v.seconds); }
    void operator()(const XM& v) const { internal::printAngleXMFields(out, spec.getFlags(0), v.units, v.minutes); }
    void operator()(const Cal& v) const {
        // z comes before Z, and both are const char*: swapped, they would still compile, and kIso
        // would end in "UTC+01:00" instead of "+01:00".
        internal::printCalendarDateFields(out, spec.getFlags(0), v.unitName, v.year, v.month, v.day, v.hour, v.minute,
                                          v.second, v.z, v.Z);
    }
    void operator()(const JD& v) const { internal::printJulianDayFields(out, spec.getFlags(0), v.day, v.fraction); }
    // Takes the alternatives that have no overload of their own; std::visit does not compile
    // unless every alternative can be called. For the types listed above, the non-template
    // overload wins as the equally good match.
    template <typename T>
    void operator()(const T& v) const {
        out << FormatData<T>(spec, v);
    }
};

// Writes to the caller's stream instead of returning a string, so the text written before an
// exception can still be read and the stream's state inspected afterwards.
void print(std::ostream& out, const FormatDataSpecifier& spec, const Value& value) {
    std::visit(Visitor{out, spec}, value);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Infinity has no digits to pad with zeros: "%+08.3fN" turns -kInf into "    -inf", four blanks
// and four characters. The + flag is dropped as well, so kInf with "%+.1fN" is "inf".
const double kInf = std::numeric_limits<double>::infinity();
// The letter right after a conversion is the key that picks the field and is not written; what
// follows it is literal. "%02dD" writes the day, and the T behind it is plain text. "%05.02fs"
// pads 6.7 to "06.70", "%cz" adds the offset if there is one, and the closing blank is kept.
const char* const kIso = "%04dY-%02dM-%02dDT%02dh:%02dm:%05.02fs%cz ";
// One text serves the double, int and long rows: all three report the unit as 'TFloat'.
const char* const kKeyD = "FormatData: For the unit 'TFloat' with the format '%3dd', the key: 'd' is invalid.";

// A negative year keeps its full width behind the sign: -44 with "%4dY" is "-  44", five
// characters. For an angle the sign is taken out of the width, so -12 with "%3dd" is "-12".
Cal tt(int y, int mo, int d, int h, int mi, double s) { return {"GregorianCalendarDate", y, mo, d, h, mi, s, "", "TT"}; }
// text fills the field for key z and name the one for key Z. Just the pointers are stored, so pass
// literals.
Cal offset(int y, int mo, int d, int h, int mi, double s, const char* text, const char* name) {
    return {"GregorianCalendarDateUTCOffset", y, mo, d, h, mi, s, text, name};
}

// The unit's name is looked up from the same id, so a row states its unit once. The value is
// stored as given, without conversion, and the printed digits are those of the row.
Angle angle(const AngleValue& v, Unit::eUnit id) { return Angle(ScalarQuantity<AngleValue, UnitAngle>(v, UnitAngle(id, internal::unitName(id)))); }
// A negative value needs the minus on each field, -0.0 included where the seconds are zero.
// xms(-1, -2, -3.25) prints as "-1 02 03.2" with "%2dh %02dm %04.1fs": one leading sign, then
// absolute fields.
AngleValue xms(int u, int m, double s) { return AngleXMSRaw::fromFieldsUnchecked(u, m, s); }
// The integer -0 is plain 0, so in xm(-0, -0.5) the sign rests on the minutes alone.
AngleValue xm(int u, double m) { return AngleXMRaw::fromFieldsUnchecked(u, m); }
// Durations are not wrapped at a day: xms(25, 59, 59.6) prints as "25:59:59.600".
ElapsedTime elapsed(const AngleValue& v, Unit::eUnit id) {
    return ElapsedTime(ScalarQuantity<AngleValue, UnitElapsedTime>(v, UnitElapsedTime(id, internal::unitName(id))));
}
// Positions and pairs take values and units as separate arguments, so each coordinate of a row can
// have a unit of its own.
UnitAngle angleUnit(Unit::eUnit id) { return UnitAngle(id, internal::unitName(id)); }
UnitSignedDistance km() { return UnitSignedDistance(Km{}); }

// No + flag: a positive longitude may use all three columns for digits, 120 giving "120 30 15.00".
// The trailing blanks separate it from the next coordinate.
const char* const kLon = "%3dd %2dm %5.2fs    ";
// The sign is always written and takes the first of the four columns, the number filling the other
// three: -5 becomes "-  5", not "  -5".
const char* const kLat = "%+4dd %2dm %5.2fs    ";

// Built on the first call and then shared, so the tests that loop over it see the same rows and
// the returned reference stays valid. The vector copies its rows out of an initializer list, so
// every alternative of Value must be copyable.
const std::vector<Row>& rows() {
    // A message for an invalid key quotes the format from the failing conversion onward: "%3dd
    // %2dx %5.2fs" is reported as '%2dx %5.2fs', after "  1 " has been written. The key \x7f is
    // reported by its number, '127'. Halves follow the stream's rounding, so 2.25 with one decimal
    // is "2.2".
    static const std::vector<Row> table = {
        // Formats that do not parse, whatever the value.
        {{"%d"}, 1.0, "", Fails::Parse, "FormatData: invalid format string: '%d'"},         // no key
        {{"%5.fN"}, 1.0, "", Fails::Parse, "FormatData: invalid format string: '%5.fN'"},   // no precision digits
        {{"%%"}, 1.0, "", Fails::Parse, "FormatData: invalid format string: '%%'"},         // no escape
        {{"%5.2xN"}, 1.0, "", Fails::Parse, "FormatData: invalid format string: '%5.2xN'"},
        {{"abc"}, 1.0, "", Fails::Parse, "FormatData: invalid format string: 'abc'"},
        {{"%-5dN"}, 1.0, "", Fails::Parse, "FormatData: invalid format string: '%-5dN'"},   // no - flag
        {{"%d\n"}, 1.0, "", Fails::Parse, "FormatData: invalid format string: '%d\n'"},   // line feed: no key
        {{"%d\r"}, 1.0, "", Fails::Parse, "FormatData: invalid format string: '%d\r'"},
        {{"%dN", "%s"}, 1.0, "", Fails::Parse, "FormatData: invalid format string: '%s'"},  // text not first
        {{"%dN", "%d"}, 1.0, "", Fails::Parse, "FormatData: invalid format string: '%d'"},
        {{"%s", "%s"}, 1.0, "", Fails::Parse,
         "The format of FormatData for a string should contain only one element"},
        {{"%s", "%dN"}, 1.0, "", Fails::Parse,
         "The format of FormatData for a string should contain only one element"},

        // Plain numbers and integers.
        {{"%23.16fN "}, 0.5, "     0.5000000000000000 "},
        {{"%dN "}, 42, "42 "},
        {{"%dN "}, 42L, "42 "},
        {{"    %18.8fN"}, 1.25, "            1.25000000"},
        {{"%5dN"}, 7, "    7"},
        {{"%+05dN"}, 7, "+0007"},
        {{"%+05dN"}, -7, "-0007"},
        {{"%dN"}, 2147483647, "2147483647"},         // the integer missing value prints as it is
        {{"%dN"}, 9000000000L, "9000000000"},
        {{"%.3fN"}, 7, "7"},                         // notation and precision do nothing to integers
        {{"%dN"}, 3.7, "4"},                         // d: fixed, no decimals
        {{"%.3dN"}, 3.14159, "3.14"},                // d with precision: significant digits
        {{"%.3cN"}, 31415.9, "3.14e+04"},
        {{"%.2eN"}, 12345.678, "1.23e+04"},
        {{"%08.3fN"}, -3.14159, "-003.142"},
        {{"%+8.3fN"}, 3.14159, "  +3.142"},
        {{"%08.3fN"}, kNaN, "     nan"},             // NaN: no 0 flag, no + flag
        {{"%+.1fN"}, kNaN, "nan"},
        {{"%.1fN|%+.3fN"}, 2.25, "2.2|+2.250"},      // two fields, each its own settings
        {{"<%5.1fN>"}, 2.25, "<  2.2>"},
        {{"%eN"}, 1.5, "1.500000e+00"},
        {{"%fN"}, 1.5, "1.500000"},
        {{"%cN"}, 0.1, "0.1"},
        {{"%eN"}, 7, "7"},
        {{"%+.1fN"}, 0.0, "+0.0"},
        {{"%+08.3fN"}, -kInf, "    -inf"},
        {{"%+.1fN"}, kInf, "inf"},
        {{""}, 12.5, ""},
        {{""}, 12, ""},
        {{"%3dd"}, 1.5, "", Fails::Runtime, kKeyD},
        {{"%3dd"}, 1, "", Fails::Runtime, kKeyD},
        {{"%3dd"}, 1L, "", Fails::Runtime, kKeyD},
        {{"a%.1fN|%dq"}, 2.0, "a2.0|", Fails::Runtime,
         "FormatData: For the unit 'TFloat' with the format '%dq', the key: 'q' is invalid."},
        {{"%s"}, 1.0, "", Fails::Runtime,
         "FormatData: For the unit 'TFloat' with the format '%s', the key: 's' is invalid."},
        {{}, 1.0, "", Fails::OutOfRange},
        {{}, 1, "", Fails::OutOfRange},

        // Degrees or hours, minutes and seconds.
        {{"%3dd %2dm %5.2fs "}, XMS{12, 3, 4.5}, " 12  3  4.50 "},
        {{"%3dd %2dm %5.2fs "}, XMS{-12, -3, -4.5}, "-12  3  4.50 "},
        {{"%+4dd %2dm %5.2fs"}, XMS{5, 3, 4.5}, "+  5  3  4.50"},
        {{"%+4dd %2dm %5.2fs"}, XMS{-5, -3, -4.5}, "-  5  3  4.50"},
        {{"%3dd %2dm %5.2fs "}, XMS{0, -30, -0.0}, "- 0 30  0.00 "},   // the minus comes from the minutes
        {{"%3dd %2dm %5.2fs "}, XMS{0, 0, -0.0}, "  0  0  0.00 "},     // -0 is not negative
        {{"%03ddd %02dmm %04.1fss"}, XMS{10, 5, 3.0}, "010d 05m 03.0s"},
        {{"%03ddd %02dmm %04.1fss"}, XMS{-10, -5, -3.0}, "-10d 05m 03.0s"},
        {{"%+03ddd %02dmm %04.1fss"}, XMS{10, 5, 3.0}, "+10d 05m 03.0s"},
        {{"%dd %2dm %+5.2fs"}, XMS{0, 0, 0.0}, "+0  0  0.00"},         // + on a later field only
        {{"%dd %dm %.1fs"}, XMS{-1, -2, -3.25}, "-1 2 3.2"},           // no width: sign then absolute fields
        {{"%di"}, XMS{2, 5, 30.0}, "125"},
        {{"%di %04.1fs"}, XMS{-2, -3, -0.5}, "-123 00.5"},
        {{"%dh:%02dm"}, XMS{7, 8, 0.0}, "7:08"},                       // h names the units of degrees too
        {{"%02dm %dd"}, XMS{7, 8, 0.0}, "08 7"},                       // fields in any order
        {{"%3dd %2dm %5.2fs"}, XMS{2147483647, 2147483647, kNaN}, "2147483647 2147483647   nan"},
        {{"%3dd %2dm %05.2fs"}, XMS{1, 2, kNaN}, "  1  2   nan"},
        {{""}, XMS{-1, 0, 0.0}, ""},                                   // empty: not even a sign
        {{"%3dd %2dx %5.2fs"}, XMS{1, 2, 3.0}, "  1 ", Fails::Runtime,
         "FormatData: For the unit 'AngleXMSRaw' with the format '%2dx %5.2fs', the key: 'x' is invalid."},
        {{"%10.3fN"}, XMS{1, 2, 3.0}, "", Fails::Runtime,
         "FormatData: For the unit 'AngleXMSRaw' with the format '%10.3fN', the key: 'N' is invalid."},
        {{"ab%s"}, XMS{1, 2, 3.5}, "ab", Fails::Runtime,                // a text format's key is the seconds
         "Format '%s' is incompatible  with a floating-point value"},
        {{}, XMS{1, 2, 3.0}, "", Fails::OutOfRange},

        // Degrees or hours with decimal minutes.
        {{"%3dd %5.2fm "}, XM{12, 30.25}, " 12 30.25 "},
        {{"%3dd %5.2fm "}, XM{-12, -30.25}, "-12 30.25 "},
        {{"%dd %5.2fm"}, XM{0, -0.5}, "-0  0.50"},
        {{"%+dh %4.1fm"}, XM{0, 0.0}, "+0  0.0"},
        {{"%3dd %2dm %5.2fs"}, XM{1, 2.0}, "  1  2 ", Fails::Runtime,
         "FormatData: For the unit 'AngleXMRaw' with the format '%5.2fs', the key: 's' is invalid."},
        {{"%3di"}, XM{1, 2.0}, "", Fails::Runtime,
         "FormatData: For the unit 'AngleXMRaw' with the format '%3di', the key: 'i' is invalid."},

        // Calendar dates.
        {{kIso}, tt(2024, 3, 5, 4, 5, 6.7), "2024-03-05T04:05:06.70 "},
        {{kIso}, offset(2024, 3, 5, 4, 5, 6.7, "+01:00", "UTC+01:00"), "2024-03-05T04:05:06.70+01:00 "},
        {{kIso}, offset(2024, 3, 5, 4, 5, 6.7, "-05:30", "UTC-05:30"), "2024-03-05T04:05:06.70-05:30 "},
        {{"%cZ %cz|"}, offset(2024, 3, 5, 4, 5, 6.7, "-05:30", "UTC-05:30"), "UTC-05:30 -05:30|"},
        {{"%4dY %2dM %2dD %2dh %2dm %5.2fs "}, tt(2024, 3, 5, 4, 5, 6.7), "2024  3  5  4  5  6.70 "},
        {{"%4dY %2dM %2dD "}, tt(-44, 3, 15, 0, 0, 0.0), "-  44  3 15 "},   // dates keep their widths
        {{"%04dY"}, tt(-44, 3, 15, 0, 0, 0.0), "-0044"},
        {{"%4dY-%02dM-%02dD %02dh:%02dm:%02.0fs"}, tt(2024, 3, 5, 7, 8, 10.0), "2024-03-05 07:08:10"},
        {{"%4dY %02dM %02dD 00 00 00."}, tt(2024, 3, 5, 23, 59, 59.6), "2024 03 05 00 00 00."},
        {{"%dZ|%cz|"}, tt(2024, 3, 5, 4, 5, 6.7), "TT||"},                  // z is empty for TT
        {{"%+4dY %02dM"}, tt(2024, 3, 5, 4, 5, 6.7), "+2024 03"},
        {{"%02dh:%02dm:%06.3fs"}, tt(2024, 3, 5, 4, 5, kNaN), "04:05:   nan"},
        {{"%cz%cZ"}, Cal{"GregorianCalendarDateLocalTime", 2024, 3, 5, 4, 5, 6.7, "CET", "CET"}, "CETCET"},
        {{"%4dY %2dq"}, tt(2024, 3, 5, 4, 5, 6.7), "2024 ", Fails::Runtime,
         "FormatData: For the unit 'GregorianCalendarDate' with the format '%2dq', the key: 'q' is invalid."},
        {{"%4dY %2d\x7f"}, Cal{"JulianCalendarDate", 2024, 3, 5, 4, 5, 6.7, "", "TT"}, "2024 ", Fails::Runtime,
         "FormatData: For the unit 'JulianCalendarDate' with the format '%2d\x7f', the key: '127' is invalid."},
        {{"%s"}, tt(2024, 3, 5, 4, 5, 6.7), "", Fails::Runtime,
         "Format '%s' is incompatible  with a floating-point value"},
        {{""}, tt(-1, 3, 5, 4, 5, 6.7), ""},

        // Julian days.
        {{"%23.16fT "}, JD{2451545.0, 0.0}, "2451545.0000000000000000 "},
        {{"%.5fT"}, JD{2451545.0, 0.25}, "2451545.25000"},
        {{"%.1fT"}, JD{kNaN, kNaN}, "nan"},
        {{"%.1fN"}, JD{2451545.0, 0.0}, "", Fails::Runtime,
         "FormatData: For the unit 'JD' with the format '%.1fN', the key: 'N' is invalid."},

        // Typed sexagesimal values, angles and durations of any unit.
        {{"%3dd %2dm %5.2fs "}, AngleXMSRaw(-12, -3, -4.5), "-12  3  4.50 "},
        {{"%3dd %5.2fm "}, AngleXMRaw(12, 30.25), " 12 30.25 "},
        {{"%10.4fN"}, AngleValue(1.5), "    1.5000"},
        {{"%2dh %02dm %04.1fs"}, AngleValue(xms(-1, -2, -3.25)), "-1 02 03.2"},  // the key letter itself is not written
        {{"%dd %4.1fm"}, AngleValue(xm(7, 8.5)), "7  8.5"},
        {{"%.3fN"}, angle(12.3456, 7), "12.346"},   // no rounding here: the stream's own
        {{"%3dd %02dm %04.1fs"}, angle(xms(359, 59, 59.96), 12), "359 59 60.0"},  // a printer never carries
        {{"%2dh %5.2fm"}, angle(xm(-0, -0.5), 21), "-0  0.50"},  // the sign takes the first column
        {{"%5.2fN"}, angle(xms(1, 2, 3.0), 12), "", Fails::Runtime,
         "FormatData: For the unit 'AngleXMSRaw' with the format '%5.2fN', the key: 'N' is invalid."},
        {{"%2dd"}, angle(1.5, 7), "", Fails::Runtime,
         "FormatData: For the unit 'TFloat' with the format '%2dd', the key: 'd' is invalid."},
        {{"%dh:%02dm:%06.3fs"}, elapsed(xms(25, 59, 59.6), 16), "25:59:59.600"},
        {{"%dh %04.1fm"}, elapsed(xm(-1, -59.96), 19), "-1 60.0"},
        {{"%.6fN days"}, elapsed(0.123456, 23), "0.123456 days"},
        {{""}, elapsed(0.5, 23), ""},

        // Luminances: the number only.
        {{"%.2fN"}, Luminance(21.5, UnitLuminance(MPSAS{})), "21.50"},
        {{"%8.1eN"}, Luminance(1234.5, UnitLuminance(NanoLambert{})), " 1.2e+03"},
        {{"%dT"}, Luminance(1.0, UnitLuminance(MPSAS{})), "", Fails::Runtime,
         "FormatData: For the unit 'TFloat' with the format '%dT', the key: 'T' is invalid."},

        // Positions: coordinate k with format string k.
        {{kLon, kLat, "%30.16fN"},
         Pos(Pos::LonLatDist(xms(120, 30, 15.0), xms(-5, -3, -4.5), 1.5, angleUnit(12), angleUnit(14), km()),
             BCRF{}),
         "120 30 15.00    -  5  3  4.50                1.5000000000000000"},
        {{"%.1fN ", "%.1fN ", "%.1fN"}, Pos(Pos::Cartesian(VectorND<double, 3>{1.0, -2.0, 3.25}, km()), GCRF{}),
         "1.0 -2.0 3.2"},
        {{"%.1fN ", "%.1fN "}, Pos(Pos::Cartesian(VectorND<double, 3>{1.0, -2.0, 3.25}, km()), GCRF{}),
         "1.0 -2.0 ", Fails::OutOfRange},
        {{"%6.2fN ", "%+6.2fN"}, Pos(Pos::AzEl(AngleValue(270.5), AngleValue(-0.25), angleUnit(8), angleUnit(9)),
                                     BCRF{}),
         "270.50  -0.25"},
        {{"%2dh %02dm %04.1fs ", "%+3dd %02dm %02.0fs"},
         Pos(Pos::HaDec(xms(-1, -2, -3.0), xms(0, -30, -0.0), angleUnit(17), angleUnit(14)), BodyFixed{}),
         "-1 02 03.0 - 0 30 00"},
        {{"%.3fN|", "%.3fN"}, Pos(Pos::PlaneDistAz(AngleValue(0.001), AngleValue(1.25), angleUnit(6), angleUnit(6)),
                                  BCRF{}),
         "0.001|1.250"},
        {{"%.3fN|"}, Pos(Pos::PlaneCartesian(AngleValue(0.5), AngleValue(1.0), angleUnit(6), angleUnit(6)), BCRF{}),
         "0.500|", Fails::OutOfRange},
        {{"", "%.1fN"}, Pos(Pos::LonLat(AngleValue(10.0), AngleValue(20.0), angleUnit(7), angleUnit(7)), BCRF{}),
         "20.0"},  // an empty string hides its coordinate

        // Pairs of angle differences: each angle with its own list, as it is stored.
        {{"%dd %02dm %04.1fs|", "%+.3fN"},
         AngleDifferencePair(xms(-1, -2, -3.0), AngleValue(0.125), angleUnit(14), angleUnit(7)),
         "-1 02 03.0|+0.125"},
        {{"%.1fN"}, AngleDifferencePair(AngleValue(1.0), AngleValue(2.0), angleUnit(7), angleUnit(7)), "",
         Fails::OutOfRange},

        // Calendar dates and Julian days of every kind.
        {{kIso}, GregorianCalendarDate<TT>(2024, 3, 5, 4, 5, 6.7, TT{}), "2024-03-05T04:05:06.70 "},
        {{"%4dY %2dM %2dD "}, GregorianCalendarDate<TT>(-44, 3, 15, 0, 0, 0.0, TT{}), "-  44  3 15 "},
        {{"%cZ%cz|"}, GregorianCalendarDate<UTC>(2016, 12, 31, 23, 59, 60.5, UTC{}), "UTC|"},
        {{"%02dh:%02dm:%04.1fs"}, GregorianCalendarDate<UTC>(2016, 12, 31, 23, 59, 60.5, UTC{}), "23:59:60.5"},
        {{"%cZ %4dY"}, JulianCalendarDate<TDB>(1500, 2, 29, 0, 0, 0.0, TDB{}), "TDB 1500"},
        {{"%4dY %2dq"}, JulianCalendarDate<TDB>(1500, 2, 29, 0, 0, 0.0, TDB{}), "1500 ", Fails::Runtime,
         "FormatData: For the unit 'JulianCalendarDate' with the format '%2dq', the key: 'q' is invalid."},
        {{kIso}, GregorianCalendarDate<UTCOffset>(2024, 3, 5, 4, 5, 6.7, UTCOffset(1, 0)),
         "2024-03-05T04:05:06.70+01:00 "},
        {{"%02dh%cZ %cz"}, GregorianCalendarDate<UTCOffset>(2024, 3, 5, 4, 5, 6.7, UTCOffset(-5, -30)),
         "04UTC-05:30 -05:30"},
        {{"%dq"}, GregorianCalendarDate<UTCOffset>(2024, 3, 5, 4, 5, 6.7, UTCOffset(1, 0)), "", Fails::Runtime,
         "FormatData: For the unit 'GregorianCalendarDateUTCOffset' with the format '%dq', the key: 'q' is invalid."},
        {{"%cZ"}, JulianCalendarDate<UTCOffset>(1500, 2, 29, 0, 0, 0.0, UTCOffset(0, 0)), "UTC+00:00"},
        {{"%dq"}, JulianCalendarDate<UTCOffset>(1500, 2, 29, 0, 0, 0.0, UTCOffset(0, 0)), "", Fails::Runtime,
         "FormatData: For the unit 'JulianCalendarDateUTCOffset' with the format '%dq', the key: 'q' is invalid."},
        {{"%4dY-%02dM %cz|%cZ"},
         GregorianCalendarDate<LocalTime>(GregorianCalendarDateRaw{-12, 3, 5, 4, 5, 6.7}, LocalTime(), UTCOffset(1, 0),
                                          "Europe/Paris"),
         "-  12-03 Europe/Paris|Europe/Paris"},
        {{"%dq"}, GregorianCalendarDate<LocalTime>(), "", Fails::Runtime,
         "FormatData: For the unit 'GregorianCalendarDateLocalTime' with the format '%dq', the key: 'q' is invalid."},
        {{"%23.16fT "}, JulianDay<TT>(JulianDayRaw{2451545.0, 0.0}, TT{}), "2451545.0000000000000000 "},
        // The date variant: each alternative by the printer of its kind.
        {{"%23.16fT "}, Date(JulianDay<TDB>(JulianDayRaw{2451545.0, 0.0}, TDB{})), "2451545.0000000000000000 "},
        {{"%23.16fT "}, Date(JulianDay<UT1>(JulianDayRaw{2451544.0, 0.5}, UT1{})), "2451544.5000000000000000 "},
        {{kIso}, Date(GregorianCalendarDate<TT>(2024, 3, 5, 4, 5, 6.7, TT{})), "2024-03-05T04:05:06.70 "},
        {{"%4dY %2dM %2dD "}, Date(GregorianCalendarDate<TT>(-44, 3, 15, 0, 0, 0.0, TT{})), "-  44  3 15 "},
        {{"%cZ"}, Date(GregorianCalendarDate<TCB>(2024, 3, 5, 4, 5, 6.7, TCB{})), "TCB"},
        {{"%cZ"}, Date(JulianCalendarDate<UT1>(2024, 3, 5, 4, 5, 6.7, UT1{})), "UT1"},
        {{kIso}, Date(GregorianCalendarDate<UTCOffset>(2024, 3, 5, 4, 5, 6.7, UTCOffset(1, 0))),
         "2024-03-05T04:05:06.70+01:00 "},
        {{"%cZ"}, Date(JulianCalendarDate<UTCOffset>(1500, 2, 29, 0, 0, 0.0, UTCOffset(-5, -30))), "UTC-05:30"},
        {{"%cZ"}, Date(GregorianCalendarDate<LocalTime>(GregorianCalendarDateRaw{2024, 3, 5, 4, 5, 6.7}, LocalTime(),
                                                        UTCOffset(1, 0), "CET")),
         "CET"},
        {{"%dq"}, Date(JulianCalendarDate<TT>(1500, 2, 29, 0, 0, 0.0, TT{})), "", Fails::Runtime,
         "FormatData: For the unit 'JulianCalendarDate' with the format '%dq', the key: 'q' is invalid."},
        {{"%dY"}, Date(JulianDay<TAI>(JulianDayRaw{2451545.0, 0.0}, TAI{})), "", Fails::Runtime,
         "FormatData: For the unit 'JD' with the format '%dY', the key: 'Y' is invalid."},
        {{""}, Date(GregorianCalendarDate<TT>(-44, 3, 15, 0, 0, 0.0, TT{})), ""},
        {{"%.3fT"}, JulianDay<TAI>(JulianDayRaw{2451545.0, 0.125}, TAI{}), "2451545.125"},
        {{"%.3fT"}, JulianDay<TT>(), "nan"},
        {{"%4dY"}, JulianDay<TT>(JulianDayRaw{2451545.0, 0.0}, TT{}), "", Fails::Runtime,
         "FormatData: For the unit 'JD' with the format '%4dY', the key: 'Y' is invalid."},
    };
    return table;
}

TEST(PrintTable, EveryRowIsByteExact) {
    for (const Row& row : rows()) {
        // back() must not be called on an empty list, hence the separate label. In a row refused
        // for its second string, the last format is the one at fault.
        SCOPED_TRACE(row.formats.empty() ? std::string("(no format)") : row.formats.back());
        // Handled before the switch because these rows have no specifier to print with: its
        // constructor is what throws.
        if (row.fails == Fails::Parse) {
            try {
                FormatDataSpecifier spec(row.formats);
                // Reached when the constructor returned normally. ADD_FAILURE records the failure
                // without leaving the test, so the remaining rows still run.
                ADD_FAILURE() << "no exception";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), row.message);
            }
            continue;
        }
        // Stands outside any try: a format that unexpectedly fails to parse here throws out of the
        // test and leaves the later rows unchecked.
        const FormatDataSpecifier spec(row.formats);
        // New for each row, and declared outside the switch so that the partial text outlives the
        // exception.
        std::ostringstream out;
        switch (row.fails) {
        case Fails::No:
            print(out, spec, row.value);
            break;
        case Fails::Runtime:
            try {
                print(out, spec, row.value);
                ADD_FAILURE() << "no exception";
            } catch (const std::runtime_error& e) {
                // The whole message is compared, which pins down the unit name, the quoted rest of
                // the format and the key together.
                EXPECT_STREQ(e.what(), row.message);
            }
            break;
        case Fails::OutOfRange:
            EXPECT_THROW(print(out, spec, row.value), std::out_of_range);
            break;
        case Fails::Parse:
            break;
        }
        // Applies to failures too: "a%.1fN|%dq" with 2.0 must leave "a2.0|", the first field and
        // the literal text before the bad key.
        EXPECT_EQ(out.str(), row.expected);
    }
}

// Compares just the stream's settings; the printed text is left to the test above. It cannot be
// checked here, since conversion c follows the caller's notation and would print in scientific.
TEST(PrintTable, EveryRowLeavesTheStreamStateAsItWas) {
    for (const Row& row : rows()) {
        if (row.fails == Fails::Parse)
            continue;
        SCOPED_TRACE(row.formats.empty() ? std::string("(no format)") : row.formats.front());
        const FormatDataSpecifier spec(row.formats);
        std::ostringstream out;
        // None of these is a default, so a printer that reset the stream instead of restoring it
        // would show up.
        out << std::scientific << std::showpoint << std::setprecision(3) << std::setfill('#');
        // Precision and fill need no copy: they are compared with the constants set just above.
        const auto flags = out.flags();
        try {
            // May throw either std::runtime_error or std::out_of_range. Both are caught through
            // std::exception, because the settings must be back in place however printing ends.
            print(out, spec, row.value);
        } catch (const std::exception&) {
        }
        EXPECT_EQ(out.flags(), flags);
        EXPECT_EQ(out.precision(), 3);
        EXPECT_EQ(out.fill(), '#');
    }
}

// Both calls share one stream and one list of flags, so a width, fill or sign setting left behind
// by the first would change the second half of the text.
TEST(PrintTable, PrintingTwiceGivesTheSameText) {
    const FormatDataSpecifier spec("%+4dd %2dm %5.2fs");
    std::ostringstream out;
    // "%+4dd" gives "+  5", "%2dm" gives " 3" and "%5.2fs" gives " 4.50"; with the literal blanks
    // between them that is "+  5  3  4.50".
    internal::printAngleXMSFields(out, spec.getFlags(0), 5, 3, 4.5);
    internal::printAngleXMSFields(out, spec.getFlags(0), 5, 3, 4.5);
    EXPECT_EQ(out.str(), "+  5  3  4.50+  5  3  4.50");
}

} // namespace
} // namespace orvel

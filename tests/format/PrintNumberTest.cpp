// Printers of plain numbers and integers beyond the common table: huge
// widths and precisions, the text conversion, and the stream state after
// every print and failure (the caller's state, not a fresh stream's).

#include "orvel/format/PrintNumber.h"

#include "orvel/format/FormatField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>

namespace orvel {
namespace {

using Number = std::variant<double, int, long>;

// The lambda takes v by value so that decltype(v) is plain double, int or long; a const auto&
// parameter would name FormatData of a reference type. The argument's own type picks the printer:
// 7 is printed as an int, -1.5 as a double. A fresh stream for each call keeps settings from
// carrying over.
std::string print(const char* format, const Number& value) {
    std::ostringstream out;
    std::visit([&](auto v) { out << FormatData<decltype(v)>(format, v); }, value);
    return out.str();
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(PrintNumber, HugeWidthAndPrecisionAreWrittenWithoutCrash) {
    // The stream's own number output keeps buffers of these sizes on the stack.
    const std::string wide = print("%20000000dN", 7);
    ASSERT_EQ(wide.size(), 20000000u);
    // The first non-blank is also the last character, so 19999999 blanks stand before the 7.
    EXPECT_EQ(wide.find_first_not_of(' '), wide.size() - 1);
    EXPECT_EQ(wide.back(), '7');

    const std::string zeros = print("%+020000000dN", 7);
    ASSERT_EQ(zeros.size(), 20000000u);
    // The sign counts towards the width: one plus, 19999998 zeros and the 7.
    EXPECT_EQ(zeros.substr(0, 3), "+00");
    EXPECT_EQ(zeros.back(), '7');

    const std::string fixed = print("%.20000000fN", -1.5);
    // Twenty million decimals after the three characters "-1.".
    ASSERT_EQ(fixed.size(), 20000003u);
    EXPECT_EQ(fixed.substr(0, 5), "-1.50");
    // The search starts behind "-1.5"; npos means that nothing but zeros follows.
    EXPECT_EQ(fixed.find_first_not_of('0', 4), std::string::npos);

    const std::string sci = print("%.5000eN", 1.5);
    // 5006 is "1." (2), the decimals (5000) and "e+00" (4).
    ASSERT_EQ(sci.size(), 5006u);
    EXPECT_EQ(sci.substr(0, 4), "1.50");
    EXPECT_EQ(sci.substr(sci.size() - 4), "e+00");
    EXPECT_EQ(sci.find_first_not_of('0', 3), sci.size() - 4);

    // General notation drops trailing zeros: the same text as a modest precision.
    EXPECT_EQ(print("%.5000cN", 0.1), "0.1000000000000000055511151231257827021181583404541015625");
    std::ostringstream left;
    left << std::left << FormatData<double>("%6000.1fN", 0.5);  // the caller's adjustment holds
    EXPECT_EQ(left.str().size(), 6000u);
    EXPECT_EQ(left.str().substr(0, 4), "0.5 ");
    // Without std::left the padding goes in front: 5997 blanks and then the three letters.
    EXPECT_EQ(print("%6000.1fN", kNaN).substr(5997), "nan");
}

// The flag is filled by hand to pair the valid key 'N' with the conversion 's'. A parsed "%s"
// would be refused earlier for its key, before the conversion is looked at.
TEST(PrintFormatDataValue, RefusesTheTextConversionOnNumbers) {
    FormatFlag flag;
    flag.key = 'N';
    flag.conversion = 's';
    flag.suffix = "x";
    const char* message = "Format '%s' is incompatible  with a floating-point value";
    std::ostringstream out;
    try {
        printFormatDataValue(out, flag, 1.5);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), message);
    }
    try {
        printFormatDataValue(out, flag, 3);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), message);
    }
    // Neither refusal wrote anything, not even the suffix "x".
    EXPECT_EQ(out.str(), "");
    printFormatDataValue(out, flag, std::string("text"));  // a text ignores the conversion
    EXPECT_EQ(out.str(), "textx");
}

// The stream state a caller had before printing, and after it.
struct State {
    std::ios::fmtflags flags;
    std::streamsize precision;
    char fill;
};

// The width is not part of the snapshot, so the comparisons below say nothing about it.
State stateOf(const std::ostream& out) { return {out.flags(), out.precision(), out.fill()}; }

TEST(PrintNumber, RestoresFlagsPrecisionAndFillAfterSuccessAndFailure) {
    // "%+05dN %dq" prints one number and then fails on the key 'q', so the state must also be
    // restored when an exception leaves the printer midway.
    const char* formats[] = {"%+08.3eN", "%05dN", "%dN", "%.2fN %s", "%+05dN %dq", "%20000000.1fN", ""};
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        for (int kind = 0; kind < 3; ++kind) {
            std::ostringstream out;
            // These settings differ from a new stream's defaults (decimal, precision 6, blank
            // fill), so a printer that reset to defaults instead of restoring would be caught.
            out << std::hex << std::uppercase << std::setprecision(3) << std::setfill('*') << std::left;
            const State before = stateOf(out);
            try {
                if (kind == 0)
                    out << FormatData<double>(format, -2.5);
                else if (kind == 1)
                    out << FormatData<int>(format, 255);
                else
                    out << FormatData<long>(format, 255L);
            } catch (const std::runtime_error&) {
            }
            // Read after the catch, so one set of checks serves both the normal and the throwing
            // path.
            const State after = stateOf(out);
            EXPECT_EQ(after.flags, before.flags);
            EXPECT_EQ(after.precision, before.precision);
            EXPECT_EQ(after.fill, before.fill);
        }
    }
}

TEST(PrintNumber, CallerNotationAppliesToConversionC) {
    std::ostringstream out;
    // Conversion c sets no notation of its own. Under the caller's scientific, precision 2 means
    // two decimals, "1.23e+03"; in general notation it would mean two significant digits,
    // "1.2e+03".
    out << std::scientific << FormatData<double>("%.2cN", 1234.5);
    EXPECT_EQ(out.str(), "1.23e+03");
}

TEST(FormatData, CreateFromFlagCopiesOneListAndTheValue) {
    const FormatDataSpecifier spec(std::vector<std::string>{"%5.1fN", "%dN"});
    const auto data = FormatData<double>::createFromFlag(spec.getFlags(0), 2.25);
    EXPECT_EQ(data.getValue(), 2.25);
    EXPECT_EQ(data.getSpecifier().size(), 1u);
    EXPECT_TRUE(data.getSpecifier().keyPrecisions().empty());
    std::ostringstream out;
    out << data << data;  // printing twice gives the same text
    // 2.25 lies exactly halfway and goes to the even digit, 2.2, padded to width 5. The second
    // copy shows that the width is applied anew for each print.
    EXPECT_EQ(out.str(), "  2.2  2.2");
}

} // namespace
} // namespace orvel

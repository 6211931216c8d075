// SPICE text kernels: \begindata / \begintext blocks holding assignments
// NAME = value, NAME = ( v1 v2 ... ) over several lines, NAME += (...).
// Numbers may use D exponents; @dates become seconds past J2000 on a
// uniform 86400-second-day calendar; string values are skipped.

#include "ParsedFile.h"
#include "QuotedText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace orvel::ephemfile::internal {
namespace {

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    // isspace is undefined for a negative char, so bytes from 0x80 up go through unsigned char
    // first.
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// Days from 2000-01-01 of a proleptic Gregorian date (Hinnant's algorithm).
long daysFrom2000(long y, long m, long d) {
    // The year is counted from March, so a leap day falls at its end: January and February belong
    // to the year before.
    y -= m <= 2 ? 1 : 0;
    // Division truncates towards zero, so a negative y is shifted to get the floor: y = -1 gives
    // era -1 and yoe 399, keeping yoe within 0..399.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The count so far starts at 0000-03-01; 719468 days lead to 1970-01-01 and 10957 more to
    // 2000-01-01. For 2000-01-01 itself, era 4, yoe 399 and doy 306 give doe 146037, and 584388 +
    // 146037 - 719468 - 10957 = 0.
    return era * 146097 + doe - 719468 - 10957;
}

// Reads assignments from the collected lines of a block through a cursor, li_ for the line and
// pos_ for the character in it. skipBlank is what moves the cursor to another line, so a name, a
// number, a date or a string must end on the line it starts on, while blanks between them may span
// lines. Bad input ends in fail, which throws.
class Tokenizer {
public:
    // Only a reference is kept, so the string must outlive the tokenizer.
    Tokenizer(const std::string& file) : file_(file) {}

    [[noreturn]] void fail(int line, const std::string& what) const {
        throw std::runtime_error("In the file '" + file_ + "' : line " + std::to_string(line) + ": " + what);
    }

    // Parses the data lines of one block (line numbers alongside).
    void parseBlock(const std::vector<std::pair<int, std::string>>& lines, std::vector<Assignment>& out) {
        lines_ = &lines;
        li_ = 0;
        pos_ = 0;
        while (skipBlank()) {
            // Kept for the messages: when the block runs out inside the assignment, they name the
            // line where it began.
            const int line = currentLine();
            Assignment a;
            a.name = readName();
            // Happens when the text starts with a delimiter or with "+=", for example "= 5".
            if (a.name.empty())
                fail(line, "a variable name is expected");
            if (a.name.size() > 32)
                fail(line, "the variable name '" + quotedText(a.name) + "' is longer than 32 characters");
            if (!skipBlank())
                fail(line, "the assignment of '" + quotedText(a.name) + "' is incomplete");
            if (peek() == '+') {
                next();
                a.append = true;
            }
            // The '+' may have been the last character of its line; peek() then reads the
            // terminating '\0' of a const string, which is refused here. Nothing may stand between
            // '+' and '='.
            if (peek() != '=')
                fail(currentLine(), "'=' or '+=' is expected after '" + quotedText(a.name) + "'");
            next();
            if (!skipBlank())
                fail(line, "the value of '" + quotedText(a.name) + "' is missing");
            if (peek() == '(') {
                next();
                for (;;) {
                    if (!skipBlank())
                        fail(line, "the values of '" + quotedText(a.name) + "' are not closed by ')'");
                    if (peek() == ')') {
                        next();
                        break;
                    }
                    // Commas separate no more than blanks do: "(1,,2)" gives the two values 1 and
                    // 2.
                    if (peek() == ',') {
                        next();
                        continue;
                    }
                    // Either consumes at least one character or throws, so the loop ends. A nested
                    // '(' or a stray '=' throws.
                    readValue(a);
                }
            } else {
                readValue(a);
            }
            // Pushed even without values, as after "()" or a lone string value.
            out.push_back(std::move(a));
        }
    }

private:
    // Valid only while li_ is inside the block, that is, after skipBlank returned true.
    const std::string& text() const { return (*lines_)[li_].second; }
    int currentLine() const {
        return li_ < lines_->size() ? (*lines_)[li_].first : (lines_->empty() ? 0 : lines_->back().first);
    }
    char peek() const { return text()[pos_]; }
    void next() { ++pos_; }

    // Moves to the next non-blank character; false at the end of the block.
    bool skipBlank() {
        while (li_ < lines_->size()) {
            const std::string& t = text();
            while (pos_ < t.size() && std::isspace(static_cast<unsigned char>(t[pos_])))
                ++pos_;
            if (pos_ < t.size())
                return true;
            ++li_;
            pos_ = 0;
        }
        return false;
    }

    // '+' is left out so that "1.5D+3" stays one token; readName looks for "+=" itself.
    static bool delimiter(char c) {
        return std::isspace(static_cast<unsigned char>(c)) || c == '=' || c == '(' || c == ')' || c == ',';
    }

    std::string readName() {
        const std::string& t = text();
        const std::size_t b = pos_;
        while (pos_ < t.size() && !delimiter(t[pos_])) {
            // "A+=(1)" gives the name "A", while a '+' not followed by '=' stays part of the name.
            if (t[pos_] == '+' && pos_ + 1 < t.size() && t[pos_ + 1] == '=')
                break;
            ++pos_;
        }
        return t.substr(b, pos_ - b);
    }

    // Expects the cursor on a non-blank character. A number or a date is appended to a.values; a
    // string adds nothing, so ('x', 7) leaves the single value 7.
    void readValue(Assignment& a) {
        const int line = currentLine();
        const std::string& t = text();
        if (t[pos_] == '\'') {
            // A string: skipped, with '' standing for one quote.
            ++pos_;
            for (;;) {
                if (pos_ >= t.size())
                    fail(line, "a string value of '" + quotedText(a.name) + "' is not closed");
                if (t[pos_] == '\'') {
                    // In 'IT''S' the doubled quote is passed over in one step, so that its first
                    // half does not end the string.
                    if (pos_ + 1 < t.size() && t[pos_ + 1] == '\'') {
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    return;
                }
                ++pos_;
            }
        }
        const std::size_t b = pos_;
        while (pos_ < t.size() && !delimiter(t[pos_]))
            ++pos_;
        const std::string token = t.substr(b, pos_ - b);
        if (token.empty())
            fail(line, "a value of '" + quotedText(a.name) + "' is expected");
        a.values.push_back(token[0] == '@' ? parseDate(token, line) : parseNumber(token, line));
    }

    // Takes a copy because strtod does not know D exponents: "1.5D+3" becomes "1.5E+3" and gives
    // 1500.
    double parseNumber(std::string token, int line) const {
        for (char& c : token)
            if (c == 'D' || c == 'd')
                c = 'E';
        const char* begin = token.c_str();
        char* end = nullptr;
        const double v = std::strtod(begin, &end);
        // Refuses an empty match, trailing text as in "1.5km", and overflow as in "1E999". The
        // letters x and n shut out the hexadecimal and NaN forms that strtod would accept.
        if (end == begin || *end != '\0' || !std::isfinite(v) ||
            token.find_first_of("xXnN") != std::string::npos)
            fail(line, "'" + quotedText(token) + "' is not a number");
        return v;
    }

    // @YYYY-MON-DD or @YYYY-MM-DD, optionally followed by -hh:mm:ss or
    // Thh:mm:ss (seconds may have a fraction).
    double parseDate(const std::string& token, int line) const {
        static const char* const months[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        const std::string s = token.substr(1);
        auto bad = [&]() {
            fail(line, "'" + quotedText(token) + "' is not a date of the form @YYYY-MON-DD[Thh:mm:ss]");
        };
        std::size_t p = 0;
        // Reads one to maxLen digits; the limit keeps stol within range. A seventh digit of a year
        // is left over and fails at the '-' expected next.
        auto digits = [&](std::size_t maxLen) {
            const std::size_t b = p;
            while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p])) && p - b < maxLen)
                ++p;
            if (p == b)
                bad();
            return std::stol(s.substr(b, p - b));
        };
        auto expect = [&](char c) {
            if (p >= s.size() || s[p] != c)
                bad();
            ++p;
        };
        const long year = digits(6);
        expect('-');
        long month = 0;
        if (p < s.size() && std::isalpha(static_cast<unsigned char>(s[p]))) {
            if (p + 3 > s.size())
                bad();
            std::string m = s.substr(p, 3);
            for (char& c : m)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // An unknown name leaves month at 0, which the range check below refuses. Only three
            // letters are taken, so "JANUARY" fails at the next '-'.
            for (int i = 0; i < 12; ++i)
                if (m == months[i])
                    month = i + 1;
            p += 3;
        } else {
            month = digits(2);
        }
        expect('-');
        const long day = digits(2);
        if (month < 1 || month > 12 || day < 1 || day > 31)
            bad();
        double seconds = 0.0;
        if (p < s.size()) {
            if (s[p] != 'T' && s[p] != '-')
                bad();
            ++p;
            const long h = digits(2);
            expect(':');
            const long mi = digits(2);
            double sec = 0.0;
            // The seconds may be left out: "T12:30" is accepted.
            if (p < s.size()) {
                expect(':');
                const std::string rest = s.substr(p);
                char* end = nullptr;
                sec = std::strtod(rest.c_str(), &end);
                // The limit of 61 admits a leap second: 23:59:60 gives the same value as 00:00:00
                // of the next day. Written as a negation, the test refuses NaN too.
                if (end == rest.c_str() || *end != '\0' || !(sec >= 0 && sec < 61))
                    bad();
                p = s.size();
            }
            if (h > 23 || mi > 59)
                bad();
            seconds = h * 3600.0 + mi * 60.0 + sec;
        }
        // J2000 is noon of 2000-01-01, hence the half day taken off: @2000-JAN-01T12:00:00 gives 0
        // and @2000-JAN-02 gives 86400 - 43200 = 43200.
        return static_cast<double>(daysFrom2000(year, month, day)) * 86400.0 - 43200.0 + seconds;
    }

    const std::string& file_;
    const std::vector<std::pair<int, std::string>>* lines_ = nullptr;
    std::size_t li_ = 0;
    std::size_t pos_ = 0;
};

} // namespace

// Splits the text into lines, gathers those between the markers with their numbers in the file,
// and hands each finished block to the tokenizer. Text outside the data blocks is skipped
// unchecked.
ParsedFile parseTextKernel(const Bytes& bytes, const std::string& path) {
    ParsedFile out;
    out.path = std::make_shared<const std::string>(path);
    out.textKernel = true;
    // Refers to the string owned by out.path, which lives as long as the tokenizer does.
    Tokenizer tokenizer(*out.path);
    std::vector<std::pair<int, std::string>> block;
    bool inData = false;
    int lineNumber = 0;
    std::size_t p = 0;
    const std::string text(bytes.begin(), bytes.end());
    while (p <= text.size()) {
        std::size_t e = text.find('\n', p);
        if (e == std::string::npos)
            e = text.size();
        std::string line = text.substr(p, e - p);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ++lineNumber;
        p = e + 1;
        const std::string word = trim(line);
        // A marker counts only when alone on its line, blanks aside. A second \begindata inside a
        // block is dropped, and the block goes on.
        if (word == "\\begindata") {
            inData = true;
        } else if (word == "\\begintext") {
            // An assignment cannot run on into the next block: one still open here is an error.
            if (inData)
                tokenizer.parseBlock(block, out.assignments);
            block.clear();
            inData = false;
        } else if (inData) {
            // Besides catching binary data, this lets parseNumber trust that the '\0' ending a
            // token is its real end.
            for (char c : line)
                if (c == '\0')
                    tokenizer.fail(lineNumber, "the line holds a NUL byte (not a text kernel?)");
            block.emplace_back(lineNumber, line);
        }
        if (e == text.size())
            break;
    }
    // The last block may end with the file instead of \begintext.
    if (inData)
        tokenizer.parseBlock(block, out.assignments);
    return out;
}

} // namespace orvel::ephemfile::internal

// Fuzzes the angle-text parser: the first line of the input names the kind
// (an unknown name is tried too), the rest is the text. Only the documented
// exception kinds may come out; a parsed sexagesimal value must keep one sign.

#include "orvel/format/ParseData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <variant>

namespace {

const char* const kKinds[] = {"Degree", "Deg360", "Deg180", "Arcminute", "Arcsecond", "DMS360",
                              "DMS180", "DM360",  "DM180",  "HMS",       "HMS12",     "HMS24",
                              "HM",     "HM12",   "HM24",   "Hour",      "Hour24"};

void checkOneSign(const orvel::Angle& angle) {
    if (const auto* x = std::get_if<orvel::AngleXMSRaw>(&angle.data())) {
        const bool neg = x->units < 0 || x->minutes < 0 || x->seconds < 0;
        const bool pos = x->units > 0 || x->minutes > 0 || x->seconds > 0;
        if (neg && pos)
            std::abort();
    } else if (const auto* y = std::get_if<orvel::AngleXMRaw>(&angle.data())) {
        if ((y->units < 0 && y->minutes > 0) || (y->units > 0 && y->minutes < 0))
            std::abort();
    }
}

void parseOne(const std::string& kind, const std::string& text) {
    try {
        checkOneSign(orvel::ParseData::parseDataAngle(kind, text));
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    } catch (const std::runtime_error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t eol = input.find('\n');
    if (eol == std::string::npos) {
        // No kind named: the text under every kind.
        for (const char* kind : kKinds)
            parseOne(kind, input);
        return 0;
    }
    parseOne(input.substr(0, eol), input.substr(eol + 1));
    return 0;
}

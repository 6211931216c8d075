// Star identifiers: the Washington Double Star designation and the text forms.

#include "orvel/stars/StarId.h"

#include "orvel/engine/RuntimeError.h"
#include "orvel/format/Utf8Prefix.h"

#include <cstdint>
#include <ostream>
#include <sstream>

namespace orvel {

// Builds, compares and prints star identifiers. A double-star designation is held as ten bytes
// without its leading J, and a default one is ten blanks. Each kind of star has its own printer,
// all writing through writeRaw; printing a StarId picks the one for the kind it holds, and
// toString relies on that.
WDSStar::WDSStar() noexcept {
    designation.fill(' ');
}

WDSStar::WDSStar(const std::string& text) {
    const char* prefix = "identifier of the 'Washington Visual Double Star Catalog' should be ";
    // The length is counted in bytes, and only length and prefix are checked, not what the ten
    // characters say.
    if (text.size() != 10 && text.size() != 11)
        throw RuntimeError(RuntimeError::Code::StarNotAvailable, std::string(prefix) +
                                                                     "10 characters or 11 characters ('" +
                                                                     utf8Quoted(text) + "')");
    if (text.size() == 11 && text[0] != 'J')
        throw RuntimeError(RuntimeError::Code::StarNotAvailable, std::string(prefix) +
                                                                     "11 characters with the prefix J ('" +
                                                                     utf8Quoted(text) + "')");
    // Skips the optional J: 11 characters start at 1 and 10 at 0, so both spellings give equal
    // designations.
    const std::size_t first = text.size() - 10;
    for (std::size_t i = 0; i < 10; ++i)
        designation[i] = text[first + i];
}

bool operator==(const WDSStar& a, const WDSStar& b) noexcept {
    return a.designation == b.designation;
}

bool operator!=(const WDSStar& a, const WDSStar& b) noexcept {
    return !(a == b);
}

bool operator<(const WDSStar& a, const WDSStar& b) noexcept {
    for (std::size_t i = 0; i < 10; ++i) {
        // Bytes are compared as signed on every platform, whatever the signedness of char: 0xC3
        // counts as -61 and sorts before 'A', which is 65.
        const auto x = static_cast<std::int8_t>(a.designation[i]);
        const auto y = static_cast<std::int8_t>(b.designation[i]);
        if (x != y)
            return x < y;
    }
    return false;
}

namespace {
// Unformatted output: neither the stream's width and fill nor its locale touch the text.
std::ostream& writeRaw(std::ostream& os, const std::string& text) {
    return os.write(text.data(), static_cast<std::streamsize>(text.size()));
}
} // namespace

std::ostream& operator<<(std::ostream& os, const HIPStar& star) {
    return writeRaw(os, "HIP-" + std::to_string(star.number));
}

std::ostream& operator<<(std::ostream& os, const TYCStar& star) {
    return writeRaw(os, "TYC-" + std::to_string(star.tyc1) + "-" + std::to_string(star.tyc2) + "-" +
                            std::to_string(star.tyc3));
}

std::ostream& operator<<(std::ostream& os, const WDSStar& star) {
    // Puts back the J that the constructor dropped, so "00057+4549" prints as "WDS-J00057+4549".
    return writeRaw(os, "WDS-J" + std::string(star.designation.data(), star.designation.size()));
}

std::ostream& operator<<(std::ostream& os, const StarId& id) {
    // The case numbers are the positions of the alternatives in StarId. If these are reordered,
    // get_if returns null and the dereference is undefined.
    switch (id.index()) {
    case 1:
        return os << *std::get_if<HIPStar>(&id);
    case 2:
        return os << *std::get_if<TYCStar>(&id);
    case 3:
        return os << *std::get_if<WDSStar>(&id);
    default:
        return os; // no star: nothing
    }
}

// An identifier that holds no star gives an empty string.
std::string toString(const StarId& id) {
    std::ostringstream ss;
    ss << id;
    return ss.str();
}

} // namespace orvel

// The name-catalogue base: look-ups over the entries and the shared field decoders.

#include "orvel/stars/StarNameCatalog.h"

#include <cmath>

namespace orvel {

namespace {

// Serves names and magnitudes from a list of entries that the derived readers fill while loading.
// Single-star look-ups go through a linear search that matches on the Hipparcos number alone, so
// identifiers of other kinds find nothing. The decoders turn the text fields of the source files
// into Bayer, Flamsteed and magnitude values, and the readers call them for each line. Both Greek
// tables come from one builder and differ in two keys.
bool sameHip(const StarId& a, const StarId& b) {
    const HIPStar* x = std::get_if<HIPStar>(&a);
    const HIPStar* y = std::get_if<HIPStar>(&b);
    return x != nullptr && y != nullptr && x->number == y->number;
}

// The 24 letters in alphabetical order; only theta (index 7) and chi (index 21)
// are abbreviated differently by the two sources.
const char* const kAbbreviations[24] = {"alf", "bet", "gam", "del", "eps", "zet", "eta", "tet",
                                        "iot", "kap", "lam", "mu.", "nu.", "ksi", "omi", "pi.",
                                        "rho", "sig", "tau", "ups", "phi", "khi", "psi", "ome"};
const char* const kLetters[24] = {"α", "β", "γ", "δ", "ε", "ζ", "η", "θ", "ι", "κ", "λ", "μ",
                                  "ν", "ξ", "ο", "π", "ρ", "σ", "τ", "υ", "φ", "χ", "ψ", "ω"};

std::map<std::string, std::string> greekTable(const char* theta, const char* chi) {
    std::map<std::string, std::string> table;
    for (int i = 0; i < 24; ++i) {
        // The two arrays are matched by index, so they must keep the same order. Index 7 is keyed
        // "tet" or "the" and index 21 "khi" or "chi", depending on the caller.
        const char* key = i == 7 ? theta : i == 21 ? chi : kAbbreviations[i];
        table[key] = kLetters[i];
    }
    return table;
}

} // namespace

StarNameCatalog::StarNameCatalog() : StarCatalog({SearchOperation::Name, SearchOperation::Magnitude}) {}

std::vector<StarNameCatalog::StarNameMagnitude>::const_iterator
StarNameCatalog::find(const std::vector<StarNameMagnitude>& stars, const StarId& id) {
    if (!std::holds_alternative<HIPStar>(id))
        return stars.end();
    // The first match wins, so when two entries share a Hipparcos number the one read earlier
    // answers.
    for (auto it = stars.begin(); it != stars.end(); ++it)
        if (sameHip(it->data.id, id))
            return it;
    return stars.end();
}

std::optional<StarNameData> StarNameCatalog::getStarNameData(const StarId& id) const {
    auto it = find(stars, id);
    if (it == stars.end())
        return std::nullopt;
    return it->data;
}

void StarNameCatalog::getStarNameData(double magnitudeLimit, std::vector<StarNameData>& names) const {
    for (const StarNameMagnitude& star : stars) {
        // Written as a negation so that a NaN magnitude is left out too. Such a star can still be
        // found by its identifier.
        if (!(magnitudeLimit >= star.magnitude))
            continue;
        bool known = false;
        // The list may already hold names from other catalogues, and those take precedence. An
        // entry without a Hipparcos number cannot be compared and is always added.
        if (std::holds_alternative<HIPStar>(star.data.id))
            for (const StarNameData& name : names)
                if (sameHip(name.id, star.data.id)) {
                    known = true;
                    break;
                }
        if (!known)
            names.push_back(star.data);
    }
}

std::optional<StarMagnitudeData> StarNameCatalog::getStarMagnitudeData(const StarId& id) const {
    auto it = find(stars, id);
    if (it == stars.end())
        return std::nullopt;
    // A magnitude that was read as NaN is returned as a value, not as nullopt.
    return StarMagnitudeData{it->magnitude};
}

std::map<std::string, std::string> StarNameCatalog::greekTableIAU() {
    return greekTable("tet", "khi");
}

std::map<std::string, std::string> StarNameCatalog::greekTableIV27A() {
    return greekTable("the", "chi");
}

void StarNameCatalog::decodeBayerDesignation(const std::string& text,
                                             const std::map<std::string, std::string>& greek,
                                             std::string& bayer, std::string& bayerGreek) {
    bayer.clear();
    bayerGreek.clear();
    const std::string key = text.substr(0, 3);
    auto it = greek.find(key);
    // Leaves both results empty, which the caller can use to try the text as something else. The
    // key must start at the first byte, since a leading blank would defeat the look-up.
    if (it == greek.end())
        return;
    bayer = key;
    bayerGreek = it->second;
    if (text.size() > 3) {
        // Drops a single leading zero of the index: "alf01" gives "alf1" and "α1", while "alf12"
        // keeps "12".
        const std::string suffix = text.substr(text[3] == '0' ? 4 : 3);
        bayer += suffix;
        bayerGreek += suffix;
    }
}

std::string StarNameCatalog::decodeNumberFlamsteed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    const auto last = text.find_last_not_of(" \t");
    std::string number = text.substr(first, last - first + 1);
    // Only a plain number is accepted: " 51 " gives "51", but "V645" gives an empty string.
    if (number.find_first_not_of("0123456789") != std::string::npos)
        return "";
    return number;
}

double StarNameCatalog::decodeMagnitude(const std::string& text) {
    // Text with any other character, such as a letter, means an unknown magnitude. A blank field
    // passes this test and makes stod throw.
    if (text.find_first_not_of(" \t-0123456789.") != std::string::npos)
        return std::nan("");
    return std::stod(text); // "stod" errors for no number at the start or out of range
}

} // namespace orvel

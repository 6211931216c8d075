// The defaults of the abstract star catalogue.

#include "orvel/stars/StarCatalog.h"

#include <algorithm>

namespace orvel {

// Answers each data query with nothing until a subclass overrides it, so a catalogue implements
// just what it has and names that in the operations passed here.
StarCatalog::StarCatalog(const std::vector<SearchOperation>& ops) : operations(ops) {}

StarCatalog::~StarCatalog() = default;

std::optional<StarPosData> StarCatalog::getStarPosData(const StarId&) const {
    return std::nullopt;
}

void StarCatalog::getStarFieldPlane(JulianDay<TT>, double, const FieldProjSphere&, const ViewFunction&,
                                    const MatrixMN<double, 3, 3>&, std::vector<Star>&) const {}

std::optional<StarNameData> StarCatalog::getStarNameData(const StarId&) const {
    return std::nullopt;
}

void StarCatalog::getStarNameData(double, std::vector<StarNameData>&) const {}

std::optional<StarMagnitudeData> StarCatalog::getStarMagnitudeData(const StarId& id) const {
    // The magnitude is taken from the position record, so a catalogue that overrides the
    // single-star position look-up gets this answer too.
    const std::optional<StarPosData> pos = getStarPosData(id);
    if (!pos)
        return std::nullopt;
    return StarMagnitudeData{pos->magnitude};
}

bool StarCatalog::support(SearchOperation operation) const noexcept {
    return std::find(operations.begin(), operations.end(), operation) != operations.end();
}

std::string StarCatalog::trim(std::string text) {
    const std::size_t last = text.find_last_not_of(" \t");
    // Only trailing blanks go: " 12 \t" becomes " 12". An all-blank text has no last character and
    // is erased from 0.
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

} // namespace orvel

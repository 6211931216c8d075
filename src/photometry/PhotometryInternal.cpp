/*
 * Turns a constant-name template into a regex pattern; one without {id} comes back unchanged, with
 * no added group.
 */
#include "photometry/PhotometryInternal.h"

namespace orvel::internal {

std::string templateToPattern(const std::string& nameTemplate) {
    std::string pattern = nameTemplate;
    const std::string::size_type at = pattern.find("{id}");
    if (at != std::string::npos)
        pattern.replace(at, 4, "([0-9]{1,12})");
    return pattern;
}

} // namespace orvel::internal

/*
 * Names, compares and checks reference frames by the index of the alternative that the variant
 * holds. Index 0 stands for a frame that was not set, and naming, comparing or checking such a
 * frame throws std::runtime_error.
 */
#include "orvel/coordinates/Frame.h"

#include <stdexcept>

namespace orvel {

namespace {

// Indexed like Frame::Variant; entry 0 (not initialised) has no name.
constexpr const char* kFrameNames[] = {
    nullptr,
    "BCRF",
    "GCRF",
    "TrueOfDate",
    "BodyFixed",
    "LocalCelestiodeticENU",
    "MeanJ2000",
    "EclipticJ2000",
    "EclipticMeanOfDate",
    "EclipticTrueOfDate",
};
// Catches a missing name, but not a wrong order.
static_assert(sizeof(kFrameNames) / sizeof(kFrameNames[0]) == std::variant_size_v<Frame::Variant>,
              "one name per frame alternative");

} // namespace

const char* Frame::getName() const {
    if (value.index() == 0)
        throw std::runtime_error("Frame not initialized");
    return kFrameNames[value.index()];
}

bool Frame::operator==(const Frame& other) const {
    if (value.index() == 0)
        throw std::runtime_error("First frame not initialized");
    if (other.value.index() == 0)
        throw std::runtime_error("Second frame not initialized");
    // Only the kind of frame is compared, not anything the alternative may contain.
    return value.index() == other.value.index();
}

void Frame::assertIfNotValid(const char* message) const {
    if (value.index() == 0)
        throw std::runtime_error(message);
}

} // namespace orvel

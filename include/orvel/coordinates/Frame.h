#pragma once
// Frame: the reference frame in which a position or a result is expressed.
//
// Nine empty tag types name the frames; each serves as an alternative of Frame
// and as a compile-time parameter of the frame-matrix templates. A Frame holds
// one of them, or nothing (not initialised, the default). It names only the
// kind of frame: the body of BodyFixed and LocalCelestiodeticENU is always the
// body of the observer's place.
//
// Frame is a plain value: trivially copyable, no heap memory.
//
// Throws std::runtime_error from getName, operator== and assertIfNotValid when
// a frame is not initialised (messages below).

#include <cstddef>
#include <type_traits>
#include <variant>

namespace orvel {

struct BCRF {};                  ///< barycentric celestial reference frame
struct GCRF {};                  ///< geocentric celestial reference frame
struct TrueOfDate {};            ///< true equator and equinox of date
struct BodyFixed {};             ///< fixed to the rotating body of the observer
struct LocalCelestiodeticENU {}; ///< local east, north, up at the observer's celestiodetic site
struct MeanJ2000 {};             ///< mean equator and equinox of J2000
struct EclipticJ2000 {};         ///< ecliptic and equinox of J2000
struct EclipticMeanOfDate {};    ///< mean ecliptic and equinox of date
struct EclipticTrueOfDate {};    ///< true ecliptic and equinox of date

class Frame {
public:
    /// The variant index is the frame's identity: 0 not initialised, 1 BCRF ... 9 EclipticTrueOfDate.
    using Variant = std::variant<std::monostate, BCRF, GCRF, TrueOfDate, BodyFixed, LocalCelestiodeticENU,
                                 MeanJ2000, EclipticJ2000, EclipticMeanOfDate, EclipticTrueOfDate>;

    /// Not initialised.
    constexpr Frame() noexcept = default;

    /// The frame of one of the nine tags (implicit, so that a tag can be passed where a Frame is taken).
    template <typename Tag, typename = std::enable_if_t<!std::is_same_v<Tag, std::monostate> &&
                                                        !std::is_same_v<Tag, Frame> &&
                                                        std::is_constructible_v<Variant, Tag>>>
    constexpr Frame(Tag tag) noexcept : value(tag) {}

    /// The name of the frame ("BCRF", "GCRF", ..., "EclipticTrueOfDate"), static text.
    /// Throws std::runtime_error "Frame not initialized" for an uninitialised frame.
    const char* getName() const;

    /// True when both frames hold the same tag. Throws std::runtime_error "First frame not
    /// initialized" when this frame is not initialised (checked first), "Second frame not
    /// initialized" when `other` is not.
    bool operator==(const Frame& other) const;

    /// True for BodyFixed and LocalCelestiodeticENU, the frames attached to a body; never throws.
    constexpr bool isAttachedBody() const noexcept { return value.index() == 4 || value.index() == 5; }

    /// Throws std::runtime_error carrying `message` unchanged when the frame is not initialised.
    void assertIfNotValid(const char* message) const;

    /// True when the frame holds one of the nine tags.
    constexpr bool isInitialized() const noexcept { return value.index() != 0; }

    Variant value;
};

static_assert(std::is_trivially_copyable_v<Frame>, "frames are copied as plain values");

} // namespace orvel

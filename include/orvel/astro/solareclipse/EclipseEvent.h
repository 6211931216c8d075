#pragma once
// The instants of an eclipse or an occultation and the two shadow cones.
//
// EclipseEvent, in the order of the instants: events 0 to 4 precede the
// greatest eclipse and 6 to 10 follow it. For a global eclipse they are the
// contacts of the shadow with the receiving body's outline; seen by one
// observer, P1/U1/U4/P4 are the first to fourth contacts of the two discs.
// The texts are those of the JSON outputs ("P1" ... "greatest" ... "P4").

#include <cstdint>

namespace orvel {

enum class EclipseEvent : std::int32_t {
    P1 = 0,       // first external contact of the penumbra
    U1 = 1,       // first external contact of the umbra
    C1 = 2,       // the shadow axis first touches the limb
    U2 = 3,       // first internal contact of the umbra
    P2 = 4,       // first internal contact of the penumbra
    Greatest = 5, // greatest eclipse
    P3 = 6,       // last internal contact of the penumbra
    U3 = 7,       // last internal contact of the umbra
    C2 = 8,       // the shadow axis last touches the limb
    U4 = 9,       // last external contact of the umbra
    P4 = 10,      // last external contact of the penumbra
};

/// Umbra: elements l2 and tanF2; penumbra: l1 and tanF1.
enum class EclipseShadow : std::int32_t { Umbra = 0, Penumbra = 1 };

/// "P1", "U1", "C1", "U2", "P2", "greatest", "P3", "U3", "C2", "U4", "P4"; "" outside 0 to 10.
const char* toText(EclipseEvent event) noexcept;
/// "umbra" or "penumbra"; "" for another value.
const char* toText(EclipseShadow shadow) noexcept;

} // namespace orvel

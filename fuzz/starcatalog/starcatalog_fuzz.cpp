// Feeds arbitrary bytes, as a catalogue file, to the Hipparcos reader and to the
// Tycho-2 reader in its main and supplement layouts.
// A library exception (std::exception) is a normal refusal; a crash, a
// sanitizer report or another exception is a fault, and so is a look-up that
// answers a star without a finite position.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "orvel/stars/Hipparcos311.h"
#include "orvel/stars/Tycho2.h"

#include "InputFile.h"

namespace {

void checkFinite(const std::optional<orvel::StarPosData>& p) {
    if (p && !(std::isfinite(p->ra.data()) && std::isfinite(p->dec.data())))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const orvel::fuzz::InputFile file(std::string(reinterpret_cast<const char*>(data), size));
    {
        auto hip = std::make_shared<orvel::Hipparcos311>();
        try {
            hip->loadCatalogHipparcosFile(file.path, orvel::HipparcosOffsets(), 1991.25);
        } catch (const std::exception&) {
        }
        for (int n : {0, 1, 2, 677})
            checkFinite(hip->getStarPosData(orvel::HIPStar{n}));
    }
    for (const orvel::Tycho2Offsets& layout :
         {orvel::Tycho2Offsets::mainFile(), orvel::Tycho2Offsets::supplementFile()}) {
        auto tyc = std::make_shared<orvel::Tycho2>();
        try {
            tyc->loadCatalogTycho2File(file.path, layout, 2000.0);
        } catch (const std::exception&) {
        }
        checkFinite(tyc->getStarPosData(orvel::TYCStar{1, 8, 1}));
        checkFinite(tyc->getStarPosData(orvel::HIPStar{1}));
    }
    return 0;
}

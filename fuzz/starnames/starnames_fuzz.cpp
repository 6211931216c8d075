// Feeds arbitrary bytes, as a star-name list, to the readers of the IAU Catalog
// of Star Names in its 2018 and 2022 layouts and of the IV/27A cross index.
// A standard exception whose message names the file is a normal refusal; a
// crash, a sanitizer report, an exception that does not say which file failed,
// or an entry that is not a Hipparcos star is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <variant>
#include <vector>

#include "orvel/stars/StarNameCatalogHIPBayerFlamsteed27A.h"
#include "orvel/stars/StarNameCatalogIAU.h"

#include "../starcatalog/InputFile.h"

namespace {

// Loads the file and asks the catalogue what a user of it would ask.
template <class Catalog> void exercise(Catalog& catalog, const std::string& path, void (Catalog::*load)()) {
    catalog.file = path;
    try {
        (catalog.*load)();
    } catch (const std::exception& e) {
        if (std::string(e.what()).find(path) == std::string::npos)
            std::abort(); // a message that does not say which file failed
    }
    std::vector<orvel::StarNameData> names;
    catalog.getStarNameData(99.0, names);
    for (const orvel::StarNameData& name : names)
        if (!std::holds_alternative<orvel::HIPStar>(name.id))
            std::abort();
    for (int n : {0, 1, 677, 9884}) {
        (void)catalog.getStarNameData(orvel::HIPStar{n});
        (void)catalog.getStarMagnitudeData(orvel::HIPStar{n});
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const orvel::fuzz::InputFile file(std::string(reinterpret_cast<const char*>(data), size));
    {
        orvel::StarNameCatalogIAU2018 iau;
        exercise<orvel::StarNameCatalogIAU>(iau, file.path, &orvel::StarNameCatalogIAU::loadCatalogFile);
    }
    {
        orvel::StarNameCatalogIAU2022 iau;
        exercise<orvel::StarNameCatalogIAU>(iau, file.path, &orvel::StarNameCatalogIAU::loadCatalogFile);
    }
    {
        orvel::StarNameCatalogHIPBayerFlamsteed27A crossIndex;
        exercise(crossIndex, file.path, &orvel::StarNameCatalogHIPBayerFlamsteed27A::loadCatalogFile);
    }
    return 0;
}

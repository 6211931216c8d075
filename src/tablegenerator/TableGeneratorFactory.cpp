#include "orvel/tablegenerator/TableGeneratorFactory.h"

#include "orvel/tablegenerator/OutputCalendarBase.h"
#include "orvel/tablegenerator/OutputRawType.h"
#include "orvel/tablegenerator/observer/OutputOsculatingElements.h"
#include "orvel/tablegenerator/observer/OutputPosResidual.h"
#include "orvel/tablegenerator/observer/OutputSkyBrightness.h"
#include "orvel/tablegenerator/time/OutputCIPXYs.h"
#include "orvel/tablegenerator/time/OutputNutationAngle.h"
#include "orvel/tablegenerator/time/OutputTimeDifference.h"
#include "orvel/tablegenerator/time/OutputTimeTransformation.h"

namespace orvel::tablegenerator {

TableGeneratorFactory::TableGeneratorFactory() {
    // In the order of the system's list of table keys; the kinds not built yet are left out.
    checkIn<OutputTimeTransformation>("TimeTransformation");
    checkIn<OutputTimeDifference>("TimeDifference");
    checkIn<OutputOsculatingElements>("OsculatingElements");
    checkIn<OutputPosResidual>("PosResidual");
    checkIn<OutputNutationAngle>("NutationAngle");
    checkIn<OutputSkyBrightness>("SkyBrightness");
    checkIn<OutputCIPXYs>("CIPXYs");
    checkIn<OutputDayOfWeek>("DayOfWeek");
    checkIn<OutputDayOfYear>("DayOfYear");
    checkIn("JulianDayInteger", [] {
        return std::shared_ptr<OutputBase>(std::make_shared<OutputRawType<long>>(
            &computeJulianDayInteger, "JD", " %8dN", "JulianDayInteger"));
    });
}

void TableGeneratorFactory::checkIn(const std::string& key, Creator creator) {
    keys.push_back(key);
    creators.emplace(key, std::move(creator));
}

} // namespace orvel::tablegenerator

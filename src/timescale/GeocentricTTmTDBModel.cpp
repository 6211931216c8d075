#include "orvel/timescale/GeocentricTTmTDBModel.h"

namespace orvel {

GeocentricTTmTDBModel::~GeocentricTTmTDBModel() = default;
GeocentricTTmTDB_Zero::~GeocentricTTmTDB_Zero() = default;
GeocentricTTmTDB_SOFA::~GeocentricTTmTDB_SOFA() = default;
GeocentricTTmTDB_Calceph::~GeocentricTTmTDB_Calceph() = default;

} // namespace orvel

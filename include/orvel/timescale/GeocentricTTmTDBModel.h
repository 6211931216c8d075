#pragma once
// GeocentricTTmTDBModel: the family of TT-TDB models at the geocentre.
//
// Keys "TimeScale-GeocentricTTmTDB-Zero", "-SOFA" and "-Calcephprovider";
// none reads or writes configuration keys.
//
// The computing operations arrive with the time-scale conversions (and the
// ephemeris provider for the Calceph model); until then the models are
// registered, configurable shells.

#include "orvel/engine/ModelBase.h"

namespace orvel {

class GeocentricTTmTDBModel : public ModelBase {
public:
    ~GeocentricTTmTDBModel() override;

protected:
    GeocentricTTmTDBModel() = default;
};

template <class T> class GeocentricTTmTDBModelChild : public GeocentricTTmTDBModel {};

/// "TimeScale-GeocentricTTmTDB-Zero": TT-TDB = 0.
class GeocentricTTmTDB_Zero : public GeocentricTTmTDBModelChild<GeocentricTTmTDB_Zero> {
public:
    ~GeocentricTTmTDB_Zero() override;
};

/// "TimeScale-GeocentricTTmTDB-SOFA": the ERFA series at the geocentre.
class GeocentricTTmTDB_SOFA : public GeocentricTTmTDBModelChild<GeocentricTTmTDB_SOFA> {
public:
    ~GeocentricTTmTDB_SOFA() override;
};

/// "TimeScale-GeocentricTTmTDB-Calcephprovider": read from the planetary ephemeris.
class GeocentricTTmTDB_Calceph : public GeocentricTTmTDBModelChild<GeocentricTTmTDB_Calceph> {
public:
    ~GeocentricTTmTDB_Calceph() override;
};

} // namespace orvel

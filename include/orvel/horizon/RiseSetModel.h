#pragma once
// RiseSetModel: the family of rise and set search models.
//
// "RiseSet-SearchZero" and "RiseSet-Cache" have no keys. "RiseSet-FixedSize"
// reads "apparentRadii" (mandatory): an object whose member names are NAIF
// body numbers written in decimal and whose values are apparent radii in
// arcminutes.
//
// The searches arrive with the horizon subsystem; until then the models are
// registered, configurable shells.

#include <map>
#include <string>

#include "orvel/engine/ModelBase.h"

namespace orvel {

class RiseSetModel : public ModelBase {
public:
    ~RiseSetModel() override;

protected:
    RiseSetModel() = default;
};

/// "RiseSet-SearchZero".
class RiseSetSearchZero : public RiseSetModel {
public:
    ~RiseSetSearchZero() override;
};

/// "RiseSet-Cache".
class RiseSetCache : public RiseSetSearchZero {
public:
    ~RiseSetCache() override;
};

/// "RiseSet-FixedSize": a fixed apparent radius per body.
class RiseSetFixedSize : public RiseSetCache {
public:
    ~RiseSetFixedSize() override;

    /// Reads "apparentRadii" and builds the radius table. Each member name is
    /// read as a signed decimal integer (leading blanks and a sign accepted,
    /// the number ends at the first other character); a name without a
    /// leading number, or beyond the 32-bit range, throws
    /// std::invalid_argument "invalid id '" + name + "'for the model RiseSet-FixedSize ".
    /// Of two names giving one number, the first in name order wins.
    void loadConfig(ConfigReader& reader) override;
    /// Writes "apparentRadii" as read (names and arcminute values).
    void saveConfig(ConfigWriter& writer) const override;

    /// The radii as configured, arcminutes.
    const std::map<std::string, double>& getApparentRadii_arcmin() const noexcept { return apparentRadii_; }
    /// NAIF body number to apparent radius, radians.
    const std::map<int, double>& getRadiusTable_rad() const noexcept { return radii_rad_; }

private:
    std::map<std::string, double> apparentRadii_;
    std::map<int, double> radii_rad_;
};

} // namespace orvel

#pragma once
// ObservatoryCodeProvider: the IAU/MPC observatory codes ("data" key
// "observatorycodeprovider") and the geodetic position of a code.
//
// Section: "file" (path of the list), "format" ("MPCjson", the only one).
// The list is one JSON object: code -> {"Longitude": east longitude in
// degrees, "cos": rho cos phi', "sin": rho sin phi' (parallax constants in
// Earth equatorial radii), "Name": the site's name}; sites off the Earth
// (spacecraft) have no "Longitude". Other keys are ignored. Reading a second
// list updates the codes it lists and keeps the others.
//
// Position: x = cos(lon) a cos, y = sin(lon) a cos, z = a sin with a =
// 6378.137 km, converted to longitude, latitude (radians) and height (km) on
// the WGS84 ellipsoid of the Earth (body 399).
//
// Errors: "The format '<f>' is not in the list [ 'MPCjson' ]"; the file
// errors with their prefix; RuntimeError code 1 "IAU/MPC observatory code
// '<code>' is not available or unknown" (codes are exact, case-sensitive);
// RuntimeError code 0 "spacecraft <name> (IAU/MPC observatory code '<code>')
// does not provide a geodetic position"; std::runtime_error "In the file
// '<path>' : the IAU/MPC observatory code '<code>'" followed by " has a
// "Longitude" but no "cos"" (or "sin"), or by " holds <v> under "<key>",
// outside the accepted range [-<l>, <l>]" (Longitude 360 degrees, cos and sin
// 2 Earth radii). Look-ups are const and may run on any number of threads.

#include <istream>
#include <map>
#include <optional>
#include <string>

#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/dataprovider/ObservatoryCode.h"
#include "orvel/engine/DataProvider.h"
#include "orvel/units/UnitRuntime.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

struct ObservatoryCodeConfigData {
    std::string file;
    std::string format;
};

ConfigReader& operator>>(ConfigReader& reader, ObservatoryCodeConfigData& data);
ConfigWriter& operator<<(ConfigWriter& writer, const ObservatoryCodeConfigData& data);

struct MPCObservatoryData {
    std::string code;
    std::optional<double> longitude;   ///< east, degrees
    std::optional<double> parallaxCos; ///< rho cos phi', Earth equatorial radii
    std::optional<double> parallaxSin; ///< rho sin phi', Earth equatorial radii
    std::string name;
};

ConfigReader& operator>>(ConfigReader& reader, MPCObservatoryData& data);

class ObservatoryCodeProvider : public DataProvider {
public:
    using Position = PosCelestiodetic<UnitAngle, UnitAngle, UnitSignedDistance>;

    ObservatoryCodeProvider() = default;
    ~ObservatoryCodeProvider() override;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// The geodetic position (rad, rad, km on WGS84) of a site with all three numbers.
    template <class T = double>
    static PosCelestiodetic<Radian, Radian, Km> computePosition(const MPCObservatoryData& site);
    /// The position of a code, longitude and latitude in "Rad", height in "Km".
    template <class T = double> Position getPosition(const std::string& code) const;

    std::map<std::string, MPCObservatoryData> codes;
    ObservatoryCodeConfigData configData;

private:
    /// The errors above for a site with a longitude.
    void checkSiteConstants(const MPCObservatoryData& site) const;
};

/// Parses an "MPCjson" list into codes.
void readListObservatoryCodeFormatMPC(std::istream& in, std::map<std::string, MPCObservatoryData>& codes);

extern template PosCelestiodetic<Radian, Radian, Km>
ObservatoryCodeProvider::computePosition<double>(const MPCObservatoryData&);
extern template ObservatoryCodeProvider::Position
ObservatoryCodeProvider::getPosition<double>(const std::string&) const;

} // namespace orvel

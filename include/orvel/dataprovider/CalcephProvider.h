#pragma once
// CalcephProvider: the ephemeris provider over planetary and lunar ephemeris
// files (SPICE kernels, DE and INPOP files) opened together ("data" key
// "calcephprovider").
//
// Section: "prefetch" (bool), "files" (paths, used as given), "planetcenter"
// (entries {"planet", "barycenter", "satellites", "fallbackBarycenter"}),
// all mandatory but "fallbackBarycenter" (default false).
//
// Planet centres: for a configured planet that the files do not hold (or
// hold only for part of the time) the centre is the barycentre's position
// minus the GM-weighted positions of its satellites relative to the
// barycentre, divided by the planet's GM (or the barycentre's GM minus the
// satellites'). Inside the span of the planet's own records the files answer
// directly; a planet without records of its own but with records of its
// first satellite is computed inside that satellite's span; outside the
// span, "fallbackBarycenter" answers with the barycentre. An entry that
// refers to itself, or entries that refer to each other in a cycle, are
// refused at loadConfig.
//
// Errors (std::runtime_error unless said): "No calceph files provided"
// (query without open files); "<name> not found"; "<name> should contain 3
// components"; RuntimeError code 3 "radius of the body <id> is not available
// in the ephemeris file"; "Axis of a body should be equatorial or polar";
// "Observer must be in the BCRF"; "Can't find CLIGHT"; "Can't obtain the
// speed of light"; RuntimeError code 4 "Center of the Planet <id> is not
// available :<GM error>"; the reader's own messages for its failures.
//
// Concurrency: after loadConfig the queries may run on several threads when
// isThreadSafe() is true; the speed of light is read once, under
// std::call_once. open, close and initializePlanetCenter must not overlap
// with queries.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "orvel/dataprovider/CalcephErrorBridge.h"
#include "orvel/dataprovider/PosEphProvider.h"

namespace orvel {

namespace ephemfile {
class Ephemeris;
}

struct CalcephConfigPlanetCenter {
    NaifIdBody planet;
    NaifIdBody barycenter;
    std::vector<NaifIdBody> satellites;
    std::optional<bool> fallbackBarycenter;
};

struct CalcephConfigData {
    std::vector<std::string> files;
    bool prefetch = false;
    std::vector<CalcephConfigPlanetCenter> planetcenter;
};

ConfigReader& operator>>(ConfigReader& reader, CalcephConfigPlanetCenter& entry);
ConfigWriter& operator<<(ConfigWriter& writer, const CalcephConfigPlanetCenter& entry);
ConfigReader& operator>>(ConfigReader& reader, CalcephConfigData& data);
ConfigWriter& operator<<(ConfigWriter& writer, const CalcephConfigData& data);

class CalcephProvider;

/// The GM-weighted centre of one planet.
class CalcephPlanetCenter {
public:
    CalcephPlanetCenter(const CalcephConfigPlanetCenter& entry, CalcephProvider& provider,
                        JulianDay<TDB> validityStart, JulianDay<TDB> validityEnd, bool fromSatellites);

    /// Throws RuntimeError code 4 when a needed GM could not be read.
    void checkGMavailable() const;
    bool isFallbackRequired(JulianDay<TDB> date) const;
    bool isInside(JulianDay<TDB> date) const;
    /// The planet's centre relative to the centre of observerBody (km; km/s for getVel).
    PosCartesian<Km> getPos(JulianDay<TDB> date, NaifIdBody observerBody, const Frame& observerFrame,
                            CalcephProvider& provider) const;
    PosCartesian<Km> getVel(JulianDay<TDB> date, NaifIdBody observerBody, const Frame& observerFrame,
                            CalcephProvider& provider) const;

    NaifIdBody planet;
    NaifIdBody barycenter;
    std::vector<NaifIdBody> satellites;
    double gmPlanet = 0.0;
    std::vector<double> gmSatellites;
    std::optional<std::string> errorMessage;
    JulianDay<TDB> validityStart;
    JulianDay<TDB> validityEnd;
    bool fromSatellites = false;
    bool fallbackBarycenter = false;
};

class CalcephProvider : public PosEphProvider {
public:
    CalcephProvider();
    ~CalcephProvider() override;

    /// Installs the bridge's handler as the reader's error handler.
    static void setDefaultErrorHandler();

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    using PosEphProvider::getEulerAngles;
    using PosEphProvider::getPos;
    using PosEphProvider::getVel;

    double getConstantAsDouble(const std::string& name) override;
    void getConstantAsArray(const std::string& name, std::array<double, 2>& values) override;
    void getConstantAsArray(const std::string& name, std::array<double, 3>& values) override;
    std::map<std::string, std::vector<double>> getConstantsAsVector() override;
    double getSpeedOfLight() override;
    ScalarQuantity<double, Km> getBodyRadius(const NaifIdBody& body, Axis axis) override;
    std::array<ScalarQuantity<double, Km>, 3> getBodyRadii(const NaifIdBody& body) override;
    double getBodyGM(const NaifIdBody& body) override;
    PosCartesian<Km> getPos(JulianDay<TDB> date, NaifIdBody target, NaifIdBody observerBody,
                            const Frame& observerFrame, Km) override;
    PosCartesian<Km> getVel(JulianDay<TDB> date, NaifIdBody target, NaifIdBody observerBody,
                            const Frame& observerFrame, Km, Second) override;
    std::array<ScalarQuantity<double, Radian>, 3> getEulerAngles(JulianDay<TDB> date, NaifIdBody body,
                                                                const Frame& observerFrame) override;
    ScalarQuantity<double, Second> getTTmTDB(JulianDay<TDB> date) override;
    bool isThreadSafe() const override;

    /// Closes the files open, then opens files together. A failure leaves no file open.
    void open(const std::vector<std::string>& files);
    void close();
    void checkFilesLoaded() const;
    /// The planet centre to use for body at date, or null.
    const CalcephPlanetCenter* findPlanetCenter(NaifIdBody body, JulianDay<TDB> date) const;
    /// Rebuilds planetCenters from the configuration and the records of the open files.
    void initializePlanetCenter();

    std::unique_ptr<ephemfile::Ephemeris> ephemerisHandle;
    CalcephConfigData configData;
    std::map<NaifIdBody, CalcephPlanetCenter> planetCenters;
    CalcephProviderMsgCErrors msgErrors;

protected:
    /// Refuses planet-centre entries that refer to themselves or to each other in a cycle.
    static void checkPlanetCenterCycles(const std::vector<CalcephConfigPlanetCenter>& entries);

private:
    std::once_flag speedOfLightOnce_;
    double speedOfLight_kms_;
};

} // namespace orvel

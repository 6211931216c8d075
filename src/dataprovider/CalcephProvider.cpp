/*
 * Answers position, velocity, orientation and constant queries from ephemeris files through one
 * open handle, with reader failures turned into exceptions. Loading a configuration opens the
 * files before building the planet-centre table, because that table needs record spans and mass
 * constants from the handle. A position or velocity query consults the table first: an ordinary
 * pair of bodies goes straight to the files, while a tabulated planet is computed from its
 * barycenter and satellites by calling the same queries again. Numeric queries run under an error
 * guard that is checked before their result is used.
 */
#include "orvel/dataprovider/CalcephProvider.h"

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/RuntimeError.h"
#include "orvel/ephemfile/Ephemeris.h"
#include "orvel/ephemfile/ErrorHandler.h"

namespace orvel {

namespace {

constexpr int kFlagsPosition = ephemfile::UseNaifId + ephemfile::UnitDay + ephemfile::UnitKm; // 38
// Seconds replace days here, so velocities come out in km per second.
constexpr int kFlagsVelocity = ephemfile::UseNaifId + ephemfile::UnitSec + ephemfile::UnitKm; // 42
constexpr int kFlagsTime = ephemfile::UseNaifId + ephemfile::UnitSec;                         // 40
constexpr int kFlagsAngles = ephemfile::UseNaifId + ephemfile::UnitRad + ephemfile::UnitDay;  // 52

// Builds the constant's name from the numeric id: body 399 with "_GM" gives "BODY399_GM".
std::string bodyConstant(NaifIdBody body, const char* suffix) {
    return "BODY" + std::to_string(static_cast<std::int32_t>(body)) + suffix;
}

void checkBCRF(const Frame& frame) {
    if (!(frame == Frame(BCRF{})))
        throw std::runtime_error("Observer must be in the BCRF");
}

[[noreturn]] void throwReaderFailure() {
    // Reached only when no handler recorded the failure.
    throw std::runtime_error("The ephemeris files could not answer the query");
}

// Runs one query of the files that answers 0 on failure: a failure the error
// handler recorded is reported through it, any other one as the reader's.
template <class Query> void askFiles(CalcephProviderMsgCErrors& errors, Query&& query) {
    // The guard has to be alive while the query runs, and it is checked before the return code, so
    // a recorded message wins over the generic failure.
    CalcephProviderCatchCErrors guard(&errors);
    const int ok = query();
    guard.check();
    if (!ok)
        throwReaderFailure();
}

} // namespace

// ----- configuration records ------------------------------------------------

ConfigReader& operator>>(ConfigReader& reader, CalcephConfigPlanetCenter& entry) {
    reader.get("planet", entry.planet, "barycenter", entry.barycenter);
    reader.get("satellites", entry.satellites);
    reader.get("fallbackBarycenter", entry.fallbackBarycenter);
    return reader;
}

// An unset fallbackBarycenter is written as false, so a saved configuration states the value that
// the planet centre actually uses.
ConfigWriter& operator<<(ConfigWriter& writer, const CalcephConfigPlanetCenter& entry) {
    writer.set("planet", static_cast<std::int32_t>(entry.planet));
    writer.set("barycenter", static_cast<std::int32_t>(entry.barycenter));
    std::vector<std::int32_t> satellites(entry.satellites.begin(), entry.satellites.end());
    Json::Value array(Json::arrayValue);
    for (std::int32_t s : satellites)
        array.append(s);
    writer["satellites"] = array;
    writer.set("fallbackBarycenter", entry.fallbackBarycenter.value_or(false));
    return writer;
}

ConfigReader& operator>>(ConfigReader& reader, CalcephConfigData& data) {
    reader.get("prefetch", data.prefetch, "files", data.files, "planetcenter", data.planetcenter);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const CalcephConfigData& data) {
    writer.set("prefetch", data.prefetch);
    writer.set("files", data.files);
    writer.set("planetcenter", data.planetcenter);
    return writer;
}

// ----- planet centre ----------------------------------------------------------

CalcephPlanetCenter::CalcephPlanetCenter(const CalcephConfigPlanetCenter& entry, CalcephProvider& provider,
                                         JulianDay<TDB> start, JulianDay<TDB> end, bool satellitesSpan)
    : planet(entry.planet), barycenter(entry.barycenter), satellites(entry.satellites), validityStart(start),
      validityEnd(end), fromSatellites(satellitesSpan), fallbackBarycenter(entry.fallbackBarycenter.value_or(false)) {
    // A missing GM is recorded in errorMessage instead of thrown. Loading the configuration
    // therefore still succeeds, and the error surfaces only when this centre has to be computed.
    double sum = 0.0;
    for (NaifIdBody satellite : satellites) {
        try {
            const double gm = provider.getBodyGM(satellite);
            gmSatellites.push_back(gm);
            sum += gm;
        } catch (const std::exception& e) {
            errorMessage = e.what();
            // Stopping here leaves gmSatellites shorter than satellites. The recorded message
            // keeps weightedCentre from using the incomplete list.
            break;
        }
    }
    try {
        // The planet's own GM is preferred. Without it, the satellites are taken off the
        // barycenter's GM: a system of 1000 with satellites of 30 and 20 leaves 950 for the
        // planet.
        gmPlanet = provider.getBodyGM(planet);
    } catch (...) {
        try {
            gmPlanet = provider.getBodyGM(barycenter) - sum;
        } catch (const std::exception& e) {
            errorMessage = e.what();
        }
    }
}

// Must run before the masses are used. The barycenter fallback needs no masses and so does not
// come through here.
void CalcephPlanetCenter::checkGMavailable() const {
    if (errorMessage)
        throw RuntimeError(RuntimeError::Code::PlanetCenterGMMissing,
                           "Center of the Planet " + std::to_string(static_cast<std::int32_t>(planet)) +
                               " is not available :" + *errorMessage);
}

// Both ends of the span are included. A span whose start lies after its end contains no date.
bool CalcephPlanetCenter::isInside(JulianDay<TDB> date) const {
    return !(date < validityStart) && !(validityEnd < date);
}

// With the fallback enabled, the weighted centre is used only inside a span taken from satellite
// records; in the other cases the barycenter stands in for the planet. With it disabled, the
// weighted centre is always attempted.
bool CalcephPlanetCenter::isFallbackRequired(JulianDay<TDB> date) const {
    if (!fallbackBarycenter)
        return false;
    return !(fromSatellites && isInside(date));
}

namespace {
/// B - sum(gm_i r_i) / gmPlanet, with query(target, observerBody) the provider's position or velocity.
PosCartesian<Km> weightedCentre(const CalcephPlanetCenter& centre, NaifIdBody observerBody,
                                const std::function<PosCartesian<Km>(NaifIdBody, NaifIdBody)>& query) {
    centre.checkGMavailable();
    VectorND<double, 3> acc;
    // Relative to the barycenter the mass-weighted positions add up to zero, so the planet sits
    // opposite its satellites. One satellite of GM 1 at 1000 km and a planet of GM 100 put the
    // planet at -10 km. The sum relies on a default VectorND being zero. With constant masses the
    // same formula holds for velocities.
    for (std::size_t i = 0; i < centre.satellites.size(); ++i)
        acc = acc - centre.gmSatellites.at(i) * query(centre.satellites[i], centre.barycenter).vector();
    return PosCartesian<Km>(acc / centre.gmPlanet + query(centre.barycenter, observerBody).vector());
}
} // namespace

// The satellites and the barycenter are asked of the provider, not of the files, so each may
// itself be a configured planet. That recursion is why cyclic configurations are refused at
// loading.
PosCartesian<Km> CalcephPlanetCenter::getPos(JulianDay<TDB> date, NaifIdBody observerBody, const Frame& frame,
                                             CalcephProvider& provider) const {
    if (isFallbackRequired(date))
        return provider.getPos(date, barycenter, observerBody, frame, Km());
    return weightedCentre(*this, observerBody, [&](NaifIdBody target, NaifIdBody observer) {
        return provider.getPos(date, target, observer, frame, Km());
    });
}

PosCartesian<Km> CalcephPlanetCenter::getVel(JulianDay<TDB> date, NaifIdBody observerBody, const Frame& frame,
                                             CalcephProvider& provider) const {
    // The fallback test is the same as for positions, so at a given date both quantities describe
    // the same point.
    if (isFallbackRequired(date))
        return provider.getVel(date, barycenter, observerBody, frame, Km(), Second());
    return weightedCentre(*this, observerBody, [&](NaifIdBody target, NaifIdBody observer) {
        return provider.getVel(date, target, observer, frame, Km(), Second());
    });
}

// ----- provider -----------------------------------------------------------------

void CalcephProvider::setDefaultErrorHandler() {
    ephemfile::setErrorHandler(&defaultCalcephErrorHandler);
}

// NaN marks the speed of light as not yet read; getSpeedOfLight fills it in on first use.
CalcephProvider::CalcephProvider() : speedOfLight_kms_(std::numeric_limits<double>::quiet_NaN()) {
    // Without the bridge's handler a reader failure would not reach the caller.
    static std::once_flag installed;
    // Installed by the first provider only, so creating further providers does not install the
    // handler again.
    std::call_once(installed, &CalcephProvider::setDefaultErrorHandler);
}

CalcephProvider::~CalcephProvider() = default;

// Refuses a configuration in which computing a planet's centre would lead back to the same planet,
// since getPos and getVel would then recurse without end.
void CalcephProvider::checkPlanetCenterCycles(const std::vector<CalcephConfigPlanetCenter>& entries) {
    // Edges from a planet to the bodies its centre is computed from; only
    // configured planets have edges of their own.
    std::map<NaifIdBody, std::vector<NaifIdBody>> edges;
    for (const auto& entry : entries) {
        if (edges.count(entry.planet))
            continue; // the first entry of a planet is the one used
        std::vector<NaifIdBody>& to = edges[entry.planet];
        to.push_back(entry.barycenter);
        to.insert(to.end(), entry.satellites.begin(), entry.satellites.end());
    }
    std::map<NaifIdBody, int> state; // 1 on the path, 2 done
    std::vector<NaifIdBody> path;
    // Depth-first walk. A body not seen yet gets state 0 from the map's operator[], and a body
    // without edges is a leaf at which the walk stops.
    std::function<void(NaifIdBody)> visit = [&](NaifIdBody body) {
        auto it = edges.find(body);
        if (it == edges.end() || state[body] == 2)
            return;
        state[body] = 1;
        path.push_back(body);
        for (NaifIdBody next : it->second) {
            // Meeting a body that is still on the path closes a loop. Meeting one marked done is
            // harmless: two planets may share a body.
            if (state[next] == 1) {
                std::string chain;
                bool on = false;
                // Bodies ahead of the loop are left out of the message: with path 5, 6, 7 and next
                // 6 it reads "6 -> 7 -> 6".
                for (NaifIdBody b : path) {
                    on = on || b == next;
                    if (on)
                        chain += std::to_string(static_cast<std::int32_t>(b)) + " -> ";
                }
                throw std::runtime_error("The centre of the planet " +
                                         std::to_string(static_cast<std::int32_t>(next)) +
                                         " depends on itself in 'planetcenter': " + chain +
                                         std::to_string(static_cast<std::int32_t>(next)));
            }
            visit(next);
        }
        path.pop_back();
        state[body] = 2;
    };
    for (const auto& entry : edges)
        visit(entry.first);
}

void CalcephProvider::loadConfig(ConfigReader& reader) {
    CalcephConfigData data;
    reader >> data;
    // Checked while the data is still local, so a cyclic configuration leaves the provider as it
    // was. A failure in a later step happens with the new configuration already stored.
    checkPlanetCenterCycles(data.planetcenter);
    configData = std::move(data);
    open(configData.files);
    if (configData.prefetch && ephemerisHandle)
        ephemerisHandle->prefetch();
    // Comes last because it scans the records and reads GM constants from the files just opened.
    initializePlanetCenter();
}

void CalcephProvider::saveConfig(ConfigWriter& writer) const {
    writer << configData;
}

void CalcephProvider::open(const std::vector<std::string>& files) {
    CalcephProviderCatchCErrors guard(&msgErrors);
    // The old files are released first, so a failed open leaves the provider with no files instead
    // of the previous ones.
    ephemerisHandle.reset();
    std::unique_ptr<ephemfile::Ephemeris> handle = ephemfile::Ephemeris::open(files);
    guard.check();
    if (!handle)
        throwReaderFailure();
    ephemerisHandle = std::move(handle);
}

void CalcephProvider::close() {
    ephemerisHandle.reset();
}

void CalcephProvider::checkFilesLoaded() const {
    if (!ephemerisHandle)
        throw std::runtime_error("No calceph files provided");
}

// Also false when no files are open.
bool CalcephProvider::isThreadSafe() const {
    return ephemerisHandle && ephemerisHandle->isThreadSafe() != 0;
}

ScalarQuantity<double, Second> CalcephProvider::getTTmTDB(JulianDay<TDB> date) {
    checkFilesLoaded();
    double result[6] = {};
    askFiles(msgErrors, [&] {
        // The date is passed in its two parts rather than summed, which keeps the precision of the
        // split. Order 0 asks for the value without derivatives, and only the first element is
        // read.
        return ephemerisHandle->computeOrder(date.date1(), date.date2(), ephemfile::NaifTTmTDB,
                                             ephemfile::NaifTimeCenter, kFlagsTime, 0, result);
    });
    return ScalarQuantity<double, Second>(result[0]);
}

double CalcephProvider::getConstantAsDouble(const std::string& name) {
    checkFilesLoaded();
    CalcephProviderCatchCErrors guard(&msgErrors);
    double value = 0.0;
    const int found = ephemerisHandle->getConstant(name, &value);
    // An error recorded by the reader is thrown ahead of the plain "not found", which covers a
    // name that is absent without any reported error.
    guard.check();
    if (found == 0)
        throw std::runtime_error(name + " not found");
    return value;
}

namespace {
// Requires at least N components. The array is filled with NaN first, so after a failure the
// caller does not find stale numbers in it.
template <std::size_t N>
void constantAsArray(ephemfile::Ephemeris& handle, CalcephProviderMsgCErrors& buffer, const std::string& name,
                     std::array<double, N>& values) {
    values.fill(std::numeric_limits<double>::quiet_NaN());
    CalcephProviderCatchCErrors guard(&buffer);
    const int count = handle.getConstantValues(name, values.data(), static_cast<int>(N));
    guard.check();
    if (count < static_cast<int>(N))
        throw std::runtime_error(name + " not found");
}
} // namespace

void CalcephProvider::getConstantAsArray(const std::string& name, std::array<double, 2>& values) {
    checkFilesLoaded();
    constantAsArray(*ephemerisHandle, msgErrors, name, values);
}

void CalcephProvider::getConstantAsArray(const std::string& name, std::array<double, 3>& values) {
    checkFilesLoaded();
    constantAsArray(*ephemerisHandle, msgErrors, name, values);
}

std::map<std::string, std::vector<double>> CalcephProvider::getConstantsAsVector() {
    checkFilesLoaded();
    CalcephProviderCatchCErrors guard(&msgErrors);
    std::map<std::string, std::vector<double>> constants;
    // Constants are numbered from 1. An entry without numeric values is skipped, whereas a
    // recorded reader error ends the whole listing.
    for (int i = 1; i <= ephemerisHandle->getConstantCount(); ++i) {
        std::string name;
        const int n = ephemerisHandle->getConstantIndex(i, &name, nullptr);
        guard.check();
        if (n <= 0)
            continue;
        std::vector<double> values(static_cast<std::size_t>(n));
        const int m = ephemerisHandle->getConstantValues(name, values.data(), n);
        guard.check();
        if (m > 0) {
            // Trims the vector to the number of values really delivered when that is below the
            // announced count. If a name occurs twice, emplace keeps the first one.
            values.resize(static_cast<std::size_t>(std::min(m, n)));
            constants.emplace(name, std::move(values));
        }
    }
    return constants;
}

double CalcephProvider::getBodyGM(const NaifIdBody& body) {
    return getConstantAsDouble(bodyConstant(body, "_GM"));
}

std::array<ScalarQuantity<double, Km>, 3> CalcephProvider::getBodyRadii(const NaifIdBody& body) {
    checkFilesLoaded();
    const std::string name = bodyConstant(body, "_RADII");
    double values[3];
    CalcephProviderCatchCErrors guard(&msgErrors);
    const int count = ephemerisHandle->getConstantValues(name, values, 3);
    guard.check();
    // All three radii are required here, unlike in getBodyRadius, which accepts a body described
    // by fewer values.
    if (count != 3)
        throw std::runtime_error(name + " should contain 3 components");
    return {ScalarQuantity<double, Km>(values[0]), ScalarQuantity<double, Km>(values[1]),
            ScalarQuantity<double, Km>(values[2])};
}

ScalarQuantity<double, Km> CalcephProvider::getBodyRadius(const NaifIdBody& body, Axis axis) {
    checkFilesLoaded();
    const std::string name = bodyConstant(body, "_RADII");
    double values[3];
    CalcephProviderCatchCErrors guard(&msgErrors);
    const int count = ephemerisHandle->getConstantValues(name, values, 3);
    guard.check();
    if (count <= 0)
        throw RuntimeError(RuntimeError::Code::BodyRadiusMissing,
                           "radius of the body " + std::to_string(static_cast<std::int32_t>(body)) +
                               " is not available in the ephemeris file");
    switch (axis) {
    case Axis::Equatorial:
        return ScalarQuantity<double, Km>(values[0]);
    case Axis::Polar:
        // The polar radius is the third component. When there are not three, the first one serves
        // for both axes, so a body with a single radius is treated as a sphere.
        return ScalarQuantity<double, Km>(count == 3 ? values[2] : values[0]);
    default:
        throw std::runtime_error("Axis of a body should be equatorial or polar");
    }
}

double CalcephProvider::getSpeedOfLight() {
    // If the lambda throws, call_once does not count the call as done, so a later call tries
    // again, for instance once files are open. After a success the value is kept, even if other
    // files are opened.
    std::call_once(speedOfLightOnce_, [this] {
        const double clight = getConstantAsDouble("CLIGHT");
        if (clight == 0.0)
            throw std::runtime_error("Can't find CLIGHT");
        double kms = clight;
        // The unit is deduced from the size of the number: 299792458 is taken as m/s and becomes
        // 299792.458, a value already near 299792.458 is kept, and 299.792458 is multiplied by
        // 1000.
        if (clight > 3000000.0) {
            kms = clight * 0.001; // m/s
        } else if (clight < 3000.0) {
            kms = clight * 1000.0;
            // Rejects a negative constant, which also falls below the lower threshold.
            if (!(kms > 0.0))
                throw std::runtime_error("Can't obtain the speed of light");
        }
        speedOfLight_kms_ = kms;
    });
    return speedOfLight_kms_;
}

std::array<ScalarQuantity<double, Radian>, 3> CalcephProvider::getEulerAngles(JulianDay<TDB> date, NaifIdBody body,
                                                                             const Frame& observerFrame) {
    checkFilesLoaded();
    // The angles are served only for an observer in the BCRF; any other frame throws before the
    // files are queried.
    checkBCRF(observerFrame);
    double result[6] = {};
    askFiles(msgErrors, [&] {
        return ephemerisHandle->orientOrder(date.date1(), date.date2(), body, kFlagsAngles, 0, result);
    });
    return {ScalarQuantity<double, Radian>(result[0]), ScalarQuantity<double, Radian>(result[1]),
            ScalarQuantity<double, Radian>(result[2])};
}

// A null result means that the files can answer for the body directly. A planet known only through
// its satellites is always returned, because the files hold no record of its own. A planet with
// records is returned only for dates outside their span.
const CalcephPlanetCenter* CalcephProvider::findPlanetCenter(NaifIdBody body, JulianDay<TDB> date) const {
    auto it = planetCenters.find(body);
    if (it == planetCenters.end())
        return nullptr;
    if (it->second.fromSatellites)
        return &it->second;
    return it->second.isInside(date) ? nullptr : &it->second;
}

PosCartesian<Km> CalcephProvider::getPos(JulianDay<TDB> date, NaifIdBody target, NaifIdBody observerBody,
                                         const Frame& observerFrame, Km) {
    checkFilesLoaded();
    const CalcephPlanetCenter* t = findPlanetCenter(target, date);
    const CalcephPlanetCenter* o = findPlanetCenter(observerBody, date);
    checkBCRF(observerFrame);
    // Neither body needs a computed centre, so this is the one branch that reads the files. It
    // also ends the recursion started by the branches below.
    if (!t && !o) {
        double result[6] = {};
        askFiles(msgErrors, [&] {
            return ephemerisHandle->computeOrder(date.date1(), date.date2(), target, observerBody,
                                                 kFlagsPosition, 0, result);
        });
        return PosCartesian<Km>(result[0], result[1], result[2]);
    }
    // The centre accepts any observer, so a computed target needs no detour through another
    // origin.
    if (t && !o)
        return t->getPos(date, observerBody, observerFrame, *this);
    // With a computed observer, both bodies are taken relative to body 0 and subtracted. Along one
    // axis, a target at 150 km and an observer at 100 km give 50 km.
    const NaifIdBody ssb = 0;
    const PosCartesian<Km> targetFromSsb =
        t ? t->getPos(date, ssb, observerFrame, *this) : getPos(date, target, ssb, observerFrame, Km());
    return targetFromSsb - o->getPos(date, ssb, observerFrame, *this);
}

PosCartesian<Km> CalcephProvider::getVel(JulianDay<TDB> date, NaifIdBody target, NaifIdBody observerBody,
                                         const Frame& observerFrame, Km, Second) {
    checkFilesLoaded();
    checkBCRF(observerFrame);
    const CalcephPlanetCenter* t = findPlanetCenter(target, date);
    const CalcephPlanetCenter* o = findPlanetCenter(observerBody, date);
    if (!t && !o) {
        double result[6] = {};
        askFiles(msgErrors, [&] {
            return ephemerisHandle->computeOrder(date.date1(), date.date2(), target, observerBody,
                                                 kFlagsVelocity, 1, result);
        });
        // Order 1 returns the position in the first three elements and its derivative in the next
        // three, so the velocity starts at index 3.
        return PosCartesian<Km>(result[3], result[4], result[5]);
    }
    if (t && !o)
        return t->getVel(date, observerBody, observerFrame, *this);
    const NaifIdBody ssb = 0;
    const PosCartesian<Km> targetFromSsb =
        t ? t->getVel(date, ssb, observerFrame, *this) : getVel(date, target, ssb, observerFrame, Km(), Second());
    // The same difference as in getPos, applied to velocities relative to body 0.
    return targetFromSsb - o->getVel(date, ssb, observerFrame, *this);
}

void CalcephProvider::initializePlanetCenter() {
    // Without configured planets the table is just emptied, and open files are not required.
    if (configData.planetcenter.empty()) {
        planetCenters.clear();
        return;
    }
    checkFilesLoaded();
    struct Span {
        double first, last;
    };
    std::map<NaifIdBody, Span> planetSpans;
    std::map<NaifIdBody, Span> satelliteSpans;
    // Widens a planet's span to enclose each new record. Gaps are not tracked: records over 10 to
    // 20 and 30 to 40 give 10 to 40.
    auto merge = [](std::map<NaifIdBody, Span>& spans, NaifIdBody key, double first, double last) {
        auto [it, added] = spans.emplace(key, Span{first, last});
        if (!added) {
            it->second.first = std::min(it->second.first, first);
            it->second.last = std::max(it->second.last, last);
        }
    };
    {
        // The scan of the records reports nothing: an error it raises is
        // discarded when the guard ends.
        CalcephProviderCatchCErrors guard(&msgErrors);
        for (int i = 1; i <= ephemerisHandle->getPositionRecordCount(); ++i) {
            ephemfile::PositionRecord record;
            if (!ephemerisHandle->getPositionRecordIndex(i, &record))
                continue;
            // A body may be either end of a record, so target and centre are both compared.
            for (const auto& entry : configData.planetcenter)
                if (entry.planet == record.target || entry.planet == record.centre) {
                    merge(planetSpans, entry.planet, record.firstJD, record.lastJD);
                    break;
                }
            // The first satellite in the list stands for all of them when the span is established.
            for (const auto& entry : configData.planetcenter)
                if (!entry.satellites.empty() &&
                    (entry.satellites.front() == record.target || entry.satellites.front() == record.centre)) {
                    merge(satelliteSpans, entry.planet, record.firstJD, record.lastJD);
                    break;
                }
        }
    }
    planetCenters.clear();
    for (const auto& entry : configData.planetcenter) {
        // The first entry of a planet wins, the same rule that checkPlanetCenterCycles follows.
        if (planetCenters.count(entry.planet))
            continue;
        // Start after end makes an empty span. A planet found in no record keeps it, so isInside
        // is false for ordinary dates and the centre is computed.
        Span span{2147483647.0, -2147483648.0};
        bool fromSatellites = false;
        // The planet's own records take precedence; satellite records are consulted only when it
        // has none.
        if (auto it = planetSpans.find(entry.planet); it != planetSpans.end()) {
            span = it->second;
        } else if (auto its = satelliteSpans.find(entry.planet); its != satelliteSpans.end()) {
            span = its->second;
            fromSatellites = true;
        }
        // The constructor reads GM constants back through this provider, so the handle has to be
        // open by now. The spans become dates with a zero second part.
        planetCenters.emplace(entry.planet,
                              CalcephPlanetCenter(entry, *this, JulianDay<TDB>(makeJulianDayRaw(span.first, 0.0), TDB()),
                                                  JulianDay<TDB>(makeJulianDayRaw(span.last, 0.0), TDB()),
                                                  fromSatellites));
    }
}

} // namespace orvel

#pragma once
// PosEphProvider: the abstract ephemeris provider.
//
// Positions, velocities, orientation angles, TT-TDB and the named constants
// of the ephemeris files. Bodies are NAIF identifiers; positions and
// velocities are those of the target's centre relative to the centre of the
// observer's body, on BCRF axes (the observer serves only by its body and
// its frame, which must be BCRF). Dates are TDB.
//
// Only getTTmTDB is abstract here, so that a provider of the time ephemeris
// alone stays small; every other query answers, unless overridden,
// std::logic_error "<operation> is not provided by this ephemeris provider".
// guaranteeFetchData does nothing: a provider holding all its data at once
// needs no preparation.

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvel/coordinates/Frame.h"
#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/engine/DataProvider.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

/// Which radius of a body is wanted.
enum class Axis : int { Equatorial = 0, Polar = 1, MajorEllipsis = 2, MinorEllipsis = 3 };

class PosEphProvider : public DataProvider {
public:
    ~PosEphProvider() override = default;

    /// The first value of the named constant.
    virtual double getConstantAsDouble(const std::string& /*name*/) { notProvided("getConstantAsDouble"); }
    /// The first 2 (3) values of the named constant.
    virtual void getConstantAsArray(const std::string& /*name*/, std::array<double, 2>& /*values*/) {
        notProvided("getConstantAsArray");
    }
    virtual void getConstantAsArray(const std::string& /*name*/, std::array<double, 3>& /*values*/) {
        notProvided("getConstantAsArray");
    }
    /// Every constant of the files, by name.
    virtual std::map<std::string, std::vector<double>> getConstantsAsVector() { notProvided("getConstantsAsVector"); }
    /// The speed of light, km/s.
    virtual double getSpeedOfLight() { notProvided("getSpeedOfLight"); }
    /// One radius of the body, km.
    virtual ScalarQuantity<double, Km> getBodyRadius(const NaifIdBody& /*body*/, Axis /*axis*/) {
        notProvided("getBodyRadius");
    }
    /// The three radii of the body in stored order, km.
    virtual std::array<ScalarQuantity<double, Km>, 3> getBodyRadii(const NaifIdBody& /*body*/) {
        notProvided("getBodyRadii");
    }
    /// GM of the body as stored (km^3/s^2).
    virtual double getBodyGM(const NaifIdBody& /*body*/) { notProvided("getBodyGM"); }
    /// Position (km) of target relative to the centre of observerBody, axes of observerFrame (BCRF).
    virtual PosCartesian<Km> getPos(JulianDay<TDB> /*date*/, NaifIdBody /*target*/, NaifIdBody /*observerBody*/,
                                    const Frame& /*observerFrame*/, Km) {
        notProvided("getPos");
    }
    /// Velocity (km/s) of target relative to the centre of observerBody.
    virtual PosCartesian<Km> getVel(JulianDay<TDB> /*date*/, NaifIdBody /*target*/, NaifIdBody /*observerBody*/,
                                    const Frame& /*observerFrame*/, Km, Second) {
        notProvided("getVel");
    }
    /// The three Euler angles (radians) of the body frame relative to the ICRF.
    virtual std::array<ScalarQuantity<double, Radian>, 3> getEulerAngles(JulianDay<TDB> /*date*/, NaifIdBody /*body*/,
                                                                        const Frame& /*observerFrame*/) {
        notProvided("getEulerAngles");
    }

    /// The same three queries for an observer: only its body (an observatory
    /// code gives 399; a site's offset is never added) and its frame are used.
    PosCartesian<Km> getPos(JulianDay<TDB> date, NaifIdBody target, const Observer& observer, Km km) {
        return getPos(date, target, observer.place.getNaifIdBody(), observer.frame, km);
    }
    PosCartesian<Km> getVel(JulianDay<TDB> date, NaifIdBody target, const Observer& observer, Km km, Second s) {
        return getVel(date, target, observer.place.getNaifIdBody(), observer.frame, km, s);
    }
    std::array<ScalarQuantity<double, Radian>, 3> getEulerAngles(JulianDay<TDB> date, NaifIdBody body,
                                                                const Observer& observer) {
        return getEulerAngles(date, body, observer.frame);
    }

    /// TT-TDB in seconds at the TDB instant `date`, from the ephemeris files.
    /// Throws std::runtime_error "No calceph files provided" when no file is
    /// open, and the errors of the file reader.
    virtual ScalarQuantity<double, Second> getTTmTDB(JulianDay<TDB> date) = 0;

    /// Whether the queries may run on several threads at once.
    virtual bool isThreadSafe() const { return false; }
    /// Makes sure the data of the bodies are loaded; nothing by default.
    virtual void guaranteeFetchData(const std::vector<NaifIdBody>& /*bodies*/) {}

protected:
    PosEphProvider() = default;

private:
    // Inline, so that a provider deriving from this interface needs no library of its own.
    [[noreturn]] static void notProvided(const char* operation) {
        throw std::logic_error(std::string(operation) + " is not provided by this ephemeris provider");
    }
};

} // namespace orvel

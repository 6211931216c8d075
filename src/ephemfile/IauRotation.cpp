/*
 * Computes the orientation angles of a body from named constants, which are looked up afresh on
 * each call. The polynomial parts come first, in degrees; periodic terms are added where the body
 * has them, and the sums are then turned into Euler angles in radians. Bodies 100 to 999 take
 * their phase angles from the system they belong to, so the frame and epoch of both ids are
 * checked. A body without elements gives false, while inconsistent ones throw.
 */
#include "IauRotation.h"

#include <cmath>
#include <stdexcept>

namespace orvel::ephemfile::internal {
namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kDaysPerCentury = 36525.0;

// A missing list or an index past its end counts as 0, so a pole given by a single value needs no
// special case.
double term(const std::vector<double>* v, std::size_t i) {
    return v && i < v->size() ? (*v)[i] : 0.0;
}

std::string name(int body, const char* suffix) {
    return "BODY" + std::to_string(body) + suffix;
}

// Absent constants are taken to mean J2000; a stated frame must be 1 and a stated epoch exactly
// kJ2000.
void checkConstantsFrame(int body, const ConstantLookup& constants) {
    const std::vector<double>* frame = constants.find(name(body, "_CONSTANTS_REF_FRAME"));
    const std::vector<double>* epoch = constants.find(name(body, "_CONSTANTS_JED_EPOCH"));
    if ((frame && !frame->empty() && (*frame)[0] != 1.0) ||
        (epoch && !epoch->empty() && (*epoch)[0] != kJ2000))
        throw std::runtime_error(
            "The rotational elements of body " + std::to_string(body) +
            " are given for another frame or epoch than J2000, which this reader does not use");
}

} // namespace

bool iauEulerAngles(int body, const Epoch& t, bool withRate, const ConstantLookup& constants, double* out) {
    const std::vector<double>* ra = constants.find(name(body, "_POLE_RA"));
    const std::vector<double>* dec = constants.find(name(body, "_POLE_DEC"));
    const std::vector<double>* pm = constants.find(name(body, "_PM"));
    // Tested before the consistency checks, so a body without elements is reported as absent and
    // not as an error.
    if (!ra || !dec || !pm)
        return false;
    // 301 gives 3 and 599 gives 5; 10 and 2000001 stay as they are.
    const int system = (body >= 100 && body <= 999) ? body / 100 : body;
    checkConstantsFrame(body, constants);
    if (system != body)
        checkConstantsFrame(system, constants);

    const double d = t.daysSince(kJ2000);
    const double T = d / kDaysPerCentury;
    double raDeg = term(ra, 0) + (term(ra, 1) + term(ra, 2) * T) * T;
    double decDeg = term(dec, 0) + (term(dec, 1) + term(dec, 2) * T) * T;
    double wDeg = term(pm, 0) + (term(pm, 1) + term(pm, 2) * d) * d;
    double raRate = term(ra, 1) + 2.0 * term(ra, 2) * T;    // deg per century
    double decRate = term(dec, 1) + 2.0 * term(dec, 2) * T; // deg per century
    double wRate = term(pm, 1) + 2.0 * term(pm, 2) * d;     // deg per day

    const std::vector<double>* aRa = constants.find(name(body, "_NUT_PREC_RA"));
    const std::vector<double>* aDec = constants.find(name(body, "_NUT_PREC_DEC"));
    const std::vector<double>* aPm = constants.find(name(body, "_NUT_PREC_PM"));
    if (aRa || aDec || aPm) {
        const std::vector<double>* angles = constants.find(name(system, "_NUT_PREC_ANGLES"));
        const std::vector<double>* degree = constants.find(name(system, "_MAX_PHASE_DEGREE"));
        const double maxDegree = degree && !degree->empty() ? (*degree)[0] : 1.0;
        // Written as a negation so that NaN fails too, before the value is cast to an integer.
        if (!(maxDegree >= 0 && maxDegree <= 20 && maxDegree == std::floor(maxDegree)))
            throw std::runtime_error(name(system, "_MAX_PHASE_DEGREE") + " is not a small whole number");
        // Degree 1 means groups of two, so ten values make five angles.
        const std::size_t tuple = static_cast<std::size_t>(maxDegree) + 1;
        const std::size_t nAngles = angles ? angles->size() / tuple : 0;
        if (angles && angles->size() % tuple != 0)
            throw std::runtime_error(name(system, "_NUT_PREC_ANGLES") + " does not hold whole groups of " +
                                     std::to_string(tuple) + " values");
        for (const std::vector<double>* a : {aRa, aDec, aPm}) {
            std::size_t used = a ? a->size() : 0;
            // With a null list used is 0, and the first test keeps a from being dereferenced.
            while (used > nAngles && (*a)[used - 1] == 0.0)
                --used; // trailing zero amplitudes need no angle
            if (used > nAngles)
                throw std::runtime_error("The nutation-precession terms of body " + std::to_string(body) +
                                         " outnumber the angles of " + name(system, "_NUT_PREC_ANGLES"));
        }
        for (std::size_t i = 0; i < nAngles; ++i) {
            const double* A = angles->data() + i * tuple;
            double theta = 0.0, dTheta = 0.0; // deg, deg per century
            // Horner's rule from the highest power down. For a pair (A, B), k = 1 sets theta and
            // dTheta to B, then k = 0 makes theta = B T + A and leaves dTheta alone.
            for (std::size_t k = tuple; k-- > 0;) {
                theta = theta * T + A[k];
                if (k > 0)
                    dTheta = dTheta * T + static_cast<double>(k) * A[k];
            }
            const double th = theta * kDegToRad;
            const double s = std::sin(th), c = std::cos(th);
            const double dThRad = dTheta * kDegToRad; // rad per century
            raDeg += term(aRa, i) * s;
            decDeg += term(aDec, i) * c;
            wDeg += term(aPm, i) * s;
            raRate += term(aRa, i) * c * dThRad;
            decRate -= term(aDec, i) * s * dThRad;
            // The phase rate is per century but wRate is per day, hence the division, which the
            // pole rates do not need.
            wRate += term(aPm, i) * c * dThRad / kDaysPerCentury;
        }
    }
    // fmod keeps the sign, so -390 becomes -30 and then 330.
    double w = std::fmod(wDeg, 360.0);
    if (w < 0)
        w += 360.0;
    out[0] = (raDeg + 90.0) * kDegToRad;
    out[1] = (90.0 - decDeg) * kDegToRad;
    out[2] = w * kDegToRad;
    if (withRate) {
        const double perSecondFromCentury = kDegToRad / (kDaysPerCentury * kSecPerDay);
        out[3] = raRate * perSecondFromCentury;
        // The second angle is 90 deg - Dec, so it shrinks as Dec grows.
        out[4] = -decRate * perSecondFromCentury;
        out[5] = wRate * kDegToRad / kSecPerDay;
    }
    return true;
}

} // namespace orvel::ephemfile::internal

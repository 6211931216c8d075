/*
 * Derives the osculating Keplerian elements of a body around the Sun from its geometric position
 * and velocity. The state is rotated into EclipticJ2000, and xyzkhqpn turns it into a, lambda, k,
 * h, q, p, which stay well defined for small eccentricities and inclinations. toKepEltAEIOOM
 * converts these to classical elements, and two further conversions add the periapsis date, the
 * mean motion and the period. Angles are in radians and distances in km until the last step, where
 * the mean motion becomes degrees per day.
 */
#include "orvel/tablegenerator/observer/OsculatingElements.h"

#include "orvel/coordinates/Observer.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/timescale/JulianDayRaw.h"
#include "orvel/units/AngleMath.h"

#include <cmath>
#include <stdexcept>

namespace orvel {

// Dividing the velocity by sqrt(mu) makes mu equal to 1 in all that follows. P, V and mu must
// therefore share the same length and time units. (cx, cy, cz) is then the angular momentum and
// (ex, ey, ez) the eccentricity vector.
void xyzkhqpn(const double P[3], const double V[3], double mu, double out[6]) {
    const double x = P[0], y = P[1], z = P[2];
    const double sq = std::sqrt(mu);
    const double ux = V[0] / sq, uy = V[1] / sq, uz = V[2] / sq;
    const double r = std::sqrt(x * x + y * y + z * z);
    const double w = ux * ux + uy * uy + uz * uz;
    const double s = x * ux + y * uy + z * uz;
    const double t = r * w;
    const double cx = y * uz - z * uy, cy = z * ux - x * uz, cz = x * uy - y * ux;
    const double C = std::sqrt(cx * cx + cy * cy + cz * cz);
    // Vis-viva equation, with t = r v^2 / mu. For r = 1 and t = 1.5, a = 1 / 0.5 = 2; t above 2
    // gives a negative a, a hyperbola.
    const double a = r / (2.0 - t);
    const double D = std::sqrt(2.0 * C * (C + cz));
    const double q = -cy / D;
    const double p = cx / D;
    const double I = w - 1.0 / r;
    const double ex = I * x - s * ux, ey = I * y - s * uy, ez = I * z - s * uz;
    const double G = s / (r * C);
    const double H = C - r / C;
    const double fx = cx / (C + cz), fy = cy / (C + cz);
    const double K = H * uz + G * z;
    // k and h are each the mean of two expressions that are equal in exact arithmetic: one from
    // the eccentricity vector, one from that vector turned by 90 degrees in the orbital plane.
    const double k = 0.5 * ((ex - fx * ez) + (H * uy + G * y - fy * K));
    const double h = 0.5 * ((fx * K - G * x - H * ux) + (ey - fy * ez));
    const double alpha = 2.0 / r - w; // 1/a
    double lambda;
    if (alpha >= 0.0) {
        // Kepler's equation in longitudes: atan2 gives the eccentric longitude, and beta * s is e
        // sin E. Here t - 1 is e cos E and C * beta is sqrt(1 - e^2).
        const double beta = std::sqrt(alpha);
        const double tau = (t - 1.0) / (C * beta + 1.0);
        lambda =
            std::atan2(tau * h - r * beta * (ux - fx * uz), tau * k + r * beta * (uy - fy * uz)) - beta * s;
    } else {
        // Hyperbolic form: s * L is e sinh H and t - 1 is e cosh H, so the atanh returns H and the
        // added terms are M = e sinh H - H.
        const double L = std::sqrt(-alpha);
        lambda = std::atan2(h, k) + s * L - std::atanh(s * L / (t - 1.0));
    }
    out[0] = a;
    out[1] = lambda;
    out[2] = k;
    out[3] = h;
    out[4] = q;
    out[5] = p;
}

KepEltAEIOOM toKepEltAEIOOM(const KepEltALKHQP& in) {
    KepEltAEIOOM out{};
    out.e = std::sqrt(in.k * in.k + in.h * in.h);
    out.i_rad = 2.0 * std::asin(std::sqrt(in.q * in.q + in.p * in.p));
    out.Omega_rad = std::atan2(in.p, in.q);
    const double varpi = std::atan2(in.h, in.k);
    // The longitude of periapsis is split so that Omega + omega + M gives back lambda, up to whole
    // turns. omega is not wrapped here.
    out.omega_rad = varpi - out.Omega_rad;
    out.M_rad = in.lambda_rad - varpi;
    // Only an elliptic mean anomaly is periodic; wrapping a hyperbolic one would change the
    // position it describes.
    if (in.a_km > 0.0)
        out.M_rad = wrapToPi(ScalarQuantity<double, Radian>(out.M_rad)).data();
    out.a_km = in.a_km;
    out.mu_km3_s2 = in.mu_km3_s2;
    return out;
}

namespace {

/// The mean anomaly (wrapped again for an ellipse), the mean motion (rad/s) and T for a TT date.
struct PeriapsisPassage {
    double M_rad, n_rad_s;
    JulianDay<TT> T;
};

PeriapsisPassage periapsisPassage(const JulianDay<TT>& date, const KepEltAEIOOM& in) {
    PeriapsisPassage out{in.M_rad, 0.0, date};
    if (in.a_km > 0.0)
        out.M_rad = wrapToPi(ScalarQuantity<double, Radian>(out.M_rad)).data();
    // abs() keeps the root real for a hyperbola, whose a is negative.
    out.n_rad_s = std::sqrt(in.mu_km3_s2 / (in.a_km * in.a_km * std::abs(in.a_km)));
    ensureWellFormated(JulianDayRaw{date.date1(), date.date2()});
    const double delta_days = -(out.M_rad / out.n_rad_s) / 86400.0;
    // Whole days go to the first part of the date and a fraction in [0, 1) to the second, to
    // preserve precision. A shift of -2.25 days becomes -3 and +0.75.
    const double d = std::floor(delta_days);
    out.T = JulianDay<TT>(date.date1() + d, date.date2() + (delta_days - d));
    return out;
}

} // namespace

KepEltAEIOOT toKepEltAEIOOT(const JulianDay<TT>& date, const KepEltAEIOOM& in) {
    const PeriapsisPassage passage = periapsisPassage(date, in);
    return KepEltAEIOOT{in.a_km, in.i_rad, in.omega_rad, in.Omega_rad, in.e, in.mu_km3_s2, passage.T};
}

KepEltSet1 toKepEltSet1(const JulianDay<TT>& date, const KepEltAEIOOM& in) {
    const PeriapsisPassage passage = periapsisPassage(date, in);
    KepEltSet1 out{in.a_km, in.i_rad,     in.omega_rad, in.Omega_rad, in.M_rad,
                   in.e,    in.mu_km3_s2, passage.T,    0.0,          std::nullopt};
    out.meanMotion_deg_day = passage.n_rad_s * 86400.0 * 360.0 / (2.0 * M_PI);
    // An open orbit has no period, so the field stays empty. At 0.5 degrees per day the period is
    // 720 days.
    if (in.e < 1.0)
        out.period_days = 360.0 / out.meanMotion_deg_day;
    return out;
}

void getOsculatingElements(Orvel& engine, const JulianDay<TT>& date, NaifIdBody body, const Frame& frame,
                           const AppliedModel& models, KepEltALKHQP& result) {
    const Observer sun(NaifIdBody(10), Frame(BCRF{}));
    const AppliedModel geometric = models.selectGeometricModels();
    const PosCartesian<Km> r = engine.getPosGeometric(date, Place(body), sun, geometric);
    const PosCartesian<Km> v = engine.getVelGeometric(date, body, sun, geometric);
    // Both frames are fixed in orientation, which is why the velocity below needs the same
    // rotation as the position and no extra term for a turning frame.
    if (!(frame == Frame(EclipticJ2000{})))
        throw std::runtime_error("getOsculatingElements supports only the frame : 'EclipticJ2000' ");
    PosEphProvider& provider = engine.dataManager.getProvider<PosEphProvider>();
    // The relative two-body motion depends on the sum of both masses, so the body's own GM is
    // added to that of the Sun.
    const double mu = provider.getBodyGM(NaifIdBody(10)) + provider.getBodyGM(body);
    const MatrixMN<double, 3, 3> R =
        engine.getCoordinateTransformationMatrix(date, Frame(BCRF{}), Observer(NaifIdBody(0), frame), models);
    const VectorND<double, 3> rr = R * r.vector();
    const VectorND<double, 3> vv = R * v.vector();
    const double P[3] = {rr[0], rr[1], rr[2]};
    const double V[3] = {vv[0], vv[1], vv[2]};
    double out[6];
    xyzkhqpn(P, V, mu, out);
    result = KepEltALKHQP{out[0], out[1], out[2], out[3], out[4], out[5], mu};
}

void getOsculatingElements(Orvel& engine, const JulianDay<TT>& date, NaifIdBody body, const Frame& frame,
                           const AppliedModel& models, KepEltSet1& result) {
    KepEltALKHQP core{};
    getOsculatingElements(engine, date, body, frame, models, core);
    result = toKepEltSet1(date, toKepEltAEIOOM(core));
}

template <class Elements>
void getOsculatingElements(Orvel& engine, const std::vector<JulianDay<TT>>& dates, NaifIdBody body,
                           const Frame& frame, const AppliedModel& models, std::vector<Elements>& result) {
    result = engine.transformVector(dates, [&engine, body, frame, &models](const JulianDay<TT>& date) {
        KepEltALKHQP core{};
        getOsculatingElements(engine, date, body, frame, models, core);
        if constexpr (std::is_same_v<Elements, KepEltAEIOOM>)
            return toKepEltAEIOOM(core);
        else if constexpr (std::is_same_v<Elements, KepEltAEIOOT>)
            return toKepEltAEIOOT(date, toKepEltAEIOOM(core));
        else
            return toKepEltSet1(date, toKepEltAEIOOM(core));
    });
}

// The template body is visible only in this source, so each element type used elsewhere needs its
// instantiation here.
template void getOsculatingElements(Orvel&, const std::vector<JulianDay<TT>>&, NaifIdBody, const Frame&,
                                    const AppliedModel&, std::vector<KepEltAEIOOM>&);
template void getOsculatingElements(Orvel&, const std::vector<JulianDay<TT>>&, NaifIdBody, const Frame&,
                                    const AppliedModel&, std::vector<KepEltAEIOOT>&);
template void getOsculatingElements(Orvel&, const std::vector<JulianDay<TT>>&, NaifIdBody, const Frame&,
                                    const AppliedModel&, std::vector<KepEltSet1>&);

} // namespace orvel

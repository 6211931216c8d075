/*
 * Computes the Earth's celestial pole, precession-nutation matrices, ecliptic frames, sidereal
 * times and terrestrial rotation for three IAU model sets, mostly through ERFA. One class per set
 * picks the ERFA routines; ReferenceFrameBaseFunctionsChild forwards to a temporary of that class,
 * and ReferenceFrameBaseFunctions_IAUxx assembles the BCRF to GTRF matrix from the set's pole,
 * locator and rotation angle. The only state is a group of per-thread memos for the longer series,
 * so repeated requests at one date can share a result. Fixed J2000 matrices, mean ecliptic
 * matrices, mean sidereal time and the rotation angle are computed on each call.
 */
#include "orvel/frames/ReferenceFrameBaseFunctions.h"

#include <erfa.h>

#include <array>
#include <cmath>

#include "frames/EarthOrientationMemo.h"
#include "orvel/units/Rotation.h"

namespace orvel {

namespace {

constexpr double kArcsecToRad = 4.84813681109536e-6; // pi / 648000
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;
// The J2000 mean obliquity of the IAU 2000 model sets (the IAU 1976 value) and of IAU 2006.
constexpr double kObliquity2000_arcsec = 84381.448;
// It is 0.042 arcseconds below the older value. Each set has to keep to its own obliquity, or its
// ecliptic would be tilted by that amount against its equator.
constexpr double kObliquity2006_arcsec = 84381.406;

ScalarQuantity<double, Radian> arcsec(double value) {
    return ScalarQuantity<double, Radian>(value * kArcsecToRad);
}
ScalarQuantity<double, Radian> rad(double value) {
    return ScalarQuantity<double, Radian>(value);
}

Matrix33 fromErfa(const double (&m)[3][3]) {
    return Matrix33(m);
}

using DateKey = std::array<double, 2>;
// The two date parts stay separate in the key. The same instant split as (2451545.0, 0.5) and as
// (2451545.5, 0.0) makes two different keys, and each split goes to ERFA unchanged.
DateKey keyOf(const JulianDay<TT>& tt) {
    return {tt.date1(), tt.date2()};
}

// (TT - J2000.0) in Julian centuries, the two parts subtracted apart.
double centuriesSinceJ2000(const JulianDay<TT>& tt) {
    // Taking the large epoch from the first part before adding the second keeps the digits of a
    // small second part. With 2488070.0 and 0.0 this is 36525 / 36525 = 1 century.
    return ((tt.date1() - kJ2000) + (tt.date2() - 0.0)) / kDaysPerCentury;
}

// The IAU 2000 frame bias of the IERS Conventions 2003.
Matrix33 bias2000() {
    // The Ry angle is the longitude bias projected on the equator: 0.041775 times sin(eps0), about
    // 0.39778, gives 0.016617 arcseconds. The factors apply from right to left, so Rz acts first.
    const double eps0 = 0.40909280422232897; // 84381.448"
    return matrixRx(arcsec(-0.0068192)) * matrixRy(arcsec(0.041775 * std::sin(eps0))) *
           matrixRz(arcsec(0.0146));
}

// The IAU 2006 frame bias from the Fukushima-Williams angles at J2000.
Matrix33 bias2006() {
    // The factors apply from right to left. The first three reach the J2000 ecliptic and the last,
    // by the obliquity, turns back to the mean equator; the direct ecliptic matrix of the 2006 set
    // relies on this split.
    return matrixRx(arcsec(kObliquity2006_arcsec)) * matrixRz(arcsec(-0.041775)) *
           matrixRx(arcsec(-84381.412819)) * matrixRz(arcsec(0.052928));
}

// Rx(-epsA) P(t) with the IAU 2000 precession and the 1980 obliquity
// corrected by the IAU 2000 precession rate.
Matrix33 meanEclipticOfDate2000(const JulianDay<TT>& tt) {
    // The rate is in arcseconds per century, so half a century after J2000 the 1980 obliquity is
    // lowered by 0.01262 arcseconds.
    const double epsA = eraObl80(tt.date1(), tt.date2()) - 0.02524 * kArcsecToRad * centuriesSinceJ2000(tt);
    double p[3][3];
    eraPmat00(tt.date1(), tt.date2(), p);
    // eraPmat00 returns bias and precession together, so the product already starts from BCRF.
    // Another bias2000 factor would apply the bias twice.
    return matrixRx(rad(-epsA)) * fromErfa(p);
}

// The memoised series, one memo per thread and per routine.
using NutationPair = std::tuple<double, double>;

// The bias-precession-nutation matrix of the ERFA routine P (eraPnm00a, eraPnm00b, eraPnm06a).
template <void (*P)(double, double, double[3][3])> Matrix33 bpnMatrix(const JulianDay<TT>& tt) {
    // Each routine P makes its own instantiation and so its own memo: 2000A and 2000B matrices at
    // one date can't be mixed up. Being thread_local, the memo needs no lock, but each thread
    // computes its own values.
    thread_local internal::DateMemo<Matrix33, 2> memo;
    return memo.get(keyOf(tt), [&] {
        double m[3][3];
        P(tt.date1(), tt.date2(), m);
        return fromErfa(m);
    });
}
std::array<double, 2> xy06(const JulianDay<TT>& tt) {
    thread_local internal::DateMemo<std::array<double, 2>, 2> memo;
    return memo.get(keyOf(tt), [&] {
        std::array<double, 2> xy;
        // The pole comes straight from the X, Y series, without the bias-precession-nutation
        // matrix. Its last digits can therefore differ from those of the pole held in the
        // eraPnm06a matrix.
        eraXy06(tt.date1(), tt.date2(), &xy[0], &xy[1]);
        return xy;
    });
}

template <double (*S)(double, double, double, double)>
double cioLocator(const JulianDay<TT>& tt, double X, double Y) {
    thread_local internal::DateMemo<double, 4> memo;
    // X and Y belong in the key because the locator depends on the pole. With the date alone, a
    // pole shifted by dX, dY would get back the locator of the unshifted one.
    return memo.get({tt.date1(), tt.date2(), X, Y}, [&] { return S(tt.date1(), tt.date2(), X, Y); });
}

template <void (*N)(double, double, double*, double*)> NutationPair nutation(const JulianDay<TT>& tt) {
    thread_local internal::DateMemo<NutationPair, 2> memo;
    return memo.get(keyOf(tt), [&] {
        double dpsi = 0.0, deps = 0.0;
        // ERFA writes the nutation in longitude first and in obliquity second, both in radians;
        // callers rely on that order in the tuple.
        N(tt.date1(), tt.date2(), &dpsi, &deps);
        return NutationPair(dpsi, deps);
    });
}

// The equation depends on the TT date alone, so one stored value serves the sidereal time at any
// UT1 paired with that date.
template <double (*E)(double, double)> double equationOfEquinoxes(const JulianDay<TT>& tt) {
    thread_local internal::DateMemo<double, 2> memo;
    return memo.get(keyOf(tt), [&] { return E(tt.date1(), tt.date2()); });
}

void cipFromMatrix(const Matrix33& bpn, double& X, double& Y) {
    double m[3][3];
    bpn.toRows(m);
    // The pole is the bottom row of the matrix: X is m[2][0] and Y is m[2][1].
    eraBpn2xy(m, &X, &Y);
}

} // namespace

ReferenceFrameBaseFunctions::~ReferenceFrameBaseFunctions() = default;

// Builds the CIO-based rotation from BCRF to GTRF. The arguments are plain radians, with X and Y
// the components of the pole's unit vector. X*X + Y*Y must not exceed 1, or the square root gives
// NaN.
template <class T> MatrixMN<T, 3, 3> transformBCRFGTRF(T X, T Y, T s, T sp, T xp, T yp, T era) {
    const T r2 = X * X + Y * Y;
    const T Z = std::sqrt(T(1) - r2);
    // This equals (1 - Z) / r2 but stays finite when the pole lies on the axis and r2 is 0. For X
    // = 0.6, Y = 0: Z = 0.8, a = 1 / 1.8, and the corner element 1 - a * 0.36 comes back to 0.8,
    // which is Z.
    const T a = T(1) / (T(1) + Z);
    // The bottom row is the pole's unit vector, so this matrix carries the pole onto the z axis.
    const MatrixMN<T, 3, 3> q(T(1) - a * X * X, -a * X * Y, -X, //
                              -a * X * Y, T(1) - a * Y * Y, -Y, //
                              X, Y, T(1) - a * r2);
    // Applied from right to left: the pole first, then the spin, then polar motion. The locator,
    // sp and the rotation angle all turn about the same z axis, so one Rz takes their sum; the Rx
    // and Ry factors can't be reordered in this way.
    return matrixRx(rad(yp)) * matrixRy(rad(xp)) * matrixRz(rad(s - sp - era)) * q;
}
template MatrixMN<double, 3, 3> transformBCRFGTRF<double>(double, double, double, double, double, double,
                                                          double);

// ---------------------------------------------------------------- IAU 2000A

void ReferenceFrameBaseFunctions_IAU2000A::computeCIP(const JulianDay<TT>& tt, double& X, double& Y) const {
    // Goes through the same memo as computeMatrixBPN, so asking for the pole and the matrix at one
    // date can run the long nutation series once.
    cipFromMatrix(bpnMatrix<eraPnm00a>(tt), X, Y);
}
double ReferenceFrameBaseFunctions_IAU2000A::computeCIO(const JulianDay<TT>& tt, double X, double Y) const {
    // The pole is an argument and not recomputed, so a corrected one gets a locator that fits it.
    return cioLocator<eraS00>(tt, X, Y);
}
Matrix33 ReferenceFrameBaseFunctions_IAU2000A::computeMatrixBPN(const JulianDay<TT>& tt) const {
    return bpnMatrix<eraPnm00a>(tt);
}
Matrix33& ReferenceFrameBaseFunctions_IAU2000A::computeMatrixBCRFMeanJ2000(Matrix33& out) const {
    return out = bias2000();
}
Matrix33& ReferenceFrameBaseFunctions_IAU2000A::computeMatrixMeanJ2000EclipticJ2000(Matrix33& out) const {
    // With the sign convention of these rotation functions, a negative angle about x leads from
    // the equator to the ecliptic.
    return out = matrixRx(arcsec(-kObliquity2000_arcsec));
}
Matrix33& ReferenceFrameBaseFunctions_IAU2000A::computeMatrixBCRFEclipticJ2000(Matrix33& out) const {
    // The bias stands on the right and acts first: BCRF to the mean equator of J2000, then the
    // tilt to the ecliptic.
    return out = matrixRx(arcsec(-kObliquity2000_arcsec)) * bias2000();
}
Matrix33& ReferenceFrameBaseFunctions_IAU2000A::computeMatrixBCRFEclipticMeanOfDate(const JulianDay<TT>& tt,
                                                                                    Matrix33& out) const {
    return out = meanEclipticOfDate2000(tt);
}
double
ReferenceFrameBaseFunctions_IAU2000A::computeGreenwichApparentSiderealTime(const JulianDay<UT1>& ut1,
                                                                           const JulianDay<TT>& tt) const {
    // eraGst00a: GMST + equation of the equinoxes, the latter memoised.
    return eraAnp(eraGmst00(ut1.date1(), ut1.date2(), tt.date1(), tt.date2()) +
                  equationOfEquinoxes<eraEe00a>(tt));
}
double ReferenceFrameBaseFunctions_IAU2000A::computeGreenwichMeanSiderealTime(const JulianDay<UT1>& ut1,
                                                                              const JulianDay<TT>& tt) const {
    return eraGmst00(ut1.date1(), ut1.date2(), tt.date1(), tt.date2());
}
double ReferenceFrameBaseFunctions_IAU2000A::computeEarthRotationAngle(const JulianDay<UT1>& ut1) const {
    return eraEra00(ut1.date1(), ut1.date2());
}
double ReferenceFrameBaseFunctions_IAU2000A::computeEquationOfTheEquinoxes(const JulianDay<TT>& tt) const {
    // Reads the memo that the apparent sidereal time also uses, so the two agree at the same TT
    // date.
    return equationOfEquinoxes<eraEe00a>(tt);
}
std::tuple<double, double>
ReferenceFrameBaseFunctions_IAU2000A::computeNutationAngle(const JulianDay<TT>& tt) const {
    return nutation<eraNut00a>(tt);
}

// ---------------------------------------------------------------- IAU 2000B

void ReferenceFrameBaseFunctions_IAU2000B::computeCIP(const JulianDay<TT>& tt, double& X, double& Y) const {
    // The same route as in the 2000A set, with the shorter 2000B nutation series behind the
    // matrix.
    cipFromMatrix(bpnMatrix<eraPnm00b>(tt), X, Y);
}
double ReferenceFrameBaseFunctions_IAU2000B::computeCIO(const JulianDay<TT>& tt, double X, double Y) const {
    // The 2000A set uses this same eraS00 instantiation, so both share one memo. Their poles
    // differ slightly, and X and Y in the key keep the values apart.
    return cioLocator<eraS00>(tt, X, Y);
}
Matrix33 ReferenceFrameBaseFunctions_IAU2000B::computeMatrixBPN(const JulianDay<TT>& tt) const {
    return bpnMatrix<eraPnm00b>(tt);
}
Matrix33& ReferenceFrameBaseFunctions_IAU2000B::computeMatrixBCRFMeanJ2000(Matrix33& out) const {
    // The bias, the J2000 obliquity and the mean ecliptic of date are those of the 2000A set; the
    // two sets differ in their nutation.
    return out = bias2000();
}
Matrix33& ReferenceFrameBaseFunctions_IAU2000B::computeMatrixMeanJ2000EclipticJ2000(Matrix33& out) const {
    return out = matrixRx(arcsec(-kObliquity2000_arcsec));
}
Matrix33& ReferenceFrameBaseFunctions_IAU2000B::computeMatrixBCRFEclipticJ2000(Matrix33& out) const {
    return out = matrixRx(arcsec(-kObliquity2000_arcsec)) * bias2000();
}
Matrix33& ReferenceFrameBaseFunctions_IAU2000B::computeMatrixBCRFEclipticMeanOfDate(const JulianDay<TT>& tt,
                                                                                    Matrix33& out) const {
    return out = meanEclipticOfDate2000(tt);
}
double
ReferenceFrameBaseFunctions_IAU2000B::computeGreenwichApparentSiderealTime(const JulianDay<UT1>& ut1,
                                                                           const JulianDay<TT>&) const {
    // eraGst00b takes UT1 alone and uses it in place of TT inside, so the TT argument has no
    // effect and no memo is involved. The result can differ in its last digits from the mean
    // sidereal time plus computeEquationOfTheEquinoxes.
    return eraGst00b(ut1.date1(), ut1.date2());
}
double ReferenceFrameBaseFunctions_IAU2000B::computeGreenwichMeanSiderealTime(const JulianDay<UT1>& ut1,
                                                                              const JulianDay<TT>& tt) const {
    return eraGmst00(ut1.date1(), ut1.date2(), tt.date1(), tt.date2());
}
double ReferenceFrameBaseFunctions_IAU2000B::computeEarthRotationAngle(const JulianDay<UT1>& ut1) const {
    return eraEra00(ut1.date1(), ut1.date2());
}
double ReferenceFrameBaseFunctions_IAU2000B::computeEquationOfTheEquinoxes(const JulianDay<TT>& tt) const {
    return equationOfEquinoxes<eraEe00b>(tt);
}
std::tuple<double, double>
ReferenceFrameBaseFunctions_IAU2000B::computeNutationAngle(const JulianDay<TT>& tt) const {
    return nutation<eraNut00b>(tt);
}

// ---------------------------------------------------------------- IAU 2006A

void ReferenceFrameBaseFunctions_IAU2006A::computeCIP(const JulianDay<TT>& tt, double& X, double& Y) const {
    // Unlike the 2000 sets, this one takes the pole from its own series and not from the matrix,
    // so it doesn't fill the matrix memo.
    const std::array<double, 2> xy = xy06(tt);
    X = xy[0];
    Y = xy[1];
}
double ReferenceFrameBaseFunctions_IAU2006A::computeCIO(const JulianDay<TT>& tt, double X, double Y) const {
    // eraS06 belongs with the 2006 precession; the 2000 sets use eraS00. Pairing the pole of one
    // model with the locator of the other would mix two definitions.
    return cioLocator<eraS06>(tt, X, Y);
}
Matrix33 ReferenceFrameBaseFunctions_IAU2006A::computeMatrixBPN(const JulianDay<TT>& tt) const {
    return bpnMatrix<eraPnm06a>(tt);
}
Matrix33& ReferenceFrameBaseFunctions_IAU2006A::computeMatrixBCRFMeanJ2000(Matrix33& out) const {
    return out = bias2006();
}
Matrix33& ReferenceFrameBaseFunctions_IAU2006A::computeMatrixMeanJ2000EclipticJ2000(Matrix33& out) const {
    return out = matrixRx(arcsec(-kObliquity2006_arcsec));
}
Matrix33& ReferenceFrameBaseFunctions_IAU2006A::computeMatrixBCRFEclipticJ2000(Matrix33& out) const {
    // This is bias2006 without its leftmost factor: Rx(-obliquity) times Rx(+obliquity) is the
    // identity, so the three remaining rotations lead straight from BCRF to the ecliptic.
    return out = matrixRz(arcsec(-0.041775)) * matrixRx(arcsec(-84381.412819)) * matrixRz(arcsec(0.052928));
}
Matrix33& ReferenceFrameBaseFunctions_IAU2006A::computeMatrixBCRFEclipticMeanOfDate(const JulianDay<TT>& tt,
                                                                                    Matrix33& out) const {
    double m[3][3];
    // eraEcm06 starts from the ICRS axes and already contains the frame bias, so no bias2006
    // factor is needed.
    eraEcm06(tt.date1(), tt.date2(), m);
    return out = fromErfa(m);
}
double
ReferenceFrameBaseFunctions_IAU2006A::computeGreenwichApparentSiderealTime(const JulianDay<UT1>& ut1,
                                                                           const JulianDay<TT>& tt) const {
    // eraGst06a is eraGst06 of eraPnm06a: the memoised matrix serves both.
    double m[3][3];
    // The copy to a plain array is needed because ERFA takes the matrix by rows in a C array.
    // eraGst06 returns an angle already brought into 0 to 2 pi.
    bpnMatrix<eraPnm06a>(tt).toRows(m);
    return eraGst06(ut1.date1(), ut1.date2(), tt.date1(), tt.date2(), m);
}
double ReferenceFrameBaseFunctions_IAU2006A::computeGreenwichMeanSiderealTime(const JulianDay<UT1>& ut1,
                                                                              const JulianDay<TT>& tt) const {
    return eraGmst06(ut1.date1(), ut1.date2(), tt.date1(), tt.date2());
}
double ReferenceFrameBaseFunctions_IAU2006A::computeEarthRotationAngle(const JulianDay<UT1>& ut1) const {
    return eraEra00(ut1.date1(), ut1.date2());
}
double ReferenceFrameBaseFunctions_IAU2006A::computeEquationOfTheEquinoxes(const JulianDay<TT>& tt) const {
    return equationOfEquinoxes<eraEe06a>(tt);
}
std::tuple<double, double>
ReferenceFrameBaseFunctions_IAU2006A::computeNutationAngle(const JulianDay<TT>& tt) const {
    // eraNut06a is the 2000A nutation with small adjustments to match the 2006 precession, so its
    // angles aren't interchangeable with those of eraNut00a.
    return nutation<eraNut06a>(tt);
}

// ---------------------------------------------------------------- the polymorphic sets

template <class T>
void ReferenceFrameBaseFunctionsChild<T>::computeCIP(const JulianDay<TT>& tt, double& X, double& Y) const {
    // A new set object for each call loses nothing, because the memos live in the free functions
    // above and not in the object. The other forwarding members rely on the same fact.
    typename T::ModelSet().computeCIP(tt, X, Y);
}
template <class T>
double ReferenceFrameBaseFunctionsChild<T>::computeCIO(const JulianDay<TT>& tt, double X, double Y) const {
    return typename T::ModelSet().computeCIO(tt, X, Y);
}
template <class T>
Matrix33 ReferenceFrameBaseFunctionsChild<T>::computeMatrixBPN(const JulianDay<TT>& tt) const {
    return typename T::ModelSet().computeMatrixBPN(tt);
}
template <class T>
Matrix33& ReferenceFrameBaseFunctionsChild<T>::computeMatrixBCRFMeanJ2000(Matrix33& out) const {
    return typename T::ModelSet().computeMatrixBCRFMeanJ2000(out);
}
template <class T>
Matrix33& ReferenceFrameBaseFunctionsChild<T>::computeMatrixMeanJ2000EclipticJ2000(Matrix33& out) const {
    return typename T::ModelSet().computeMatrixMeanJ2000EclipticJ2000(out);
}
template <class T>
Matrix33& ReferenceFrameBaseFunctionsChild<T>::computeMatrixBCRFEclipticJ2000(Matrix33& out) const {
    return typename T::ModelSet().computeMatrixBCRFEclipticJ2000(out);
}
template <class T>
Matrix33& ReferenceFrameBaseFunctionsChild<T>::computeMatrixBCRFEclipticMeanOfDate(const JulianDay<TT>& tt,
                                                                                   Matrix33& out) const {
    return typename T::ModelSet().computeMatrixBCRFEclipticMeanOfDate(tt, out);
}
template <class T>
Matrix33& ReferenceFrameBaseFunctionsChild<T>::computeMatrixBCRFEclipticTrueOfDate(const JulianDay<TT>& tt,
                                                                                   Matrix33& out) const {
    // The true ecliptic frame is derived here once for all sets, from the mean ecliptic matrix and
    // the nutation of the same set.
    const typename T::ModelSet set;
    Matrix33 mean;
    set.computeMatrixBCRFEclipticMeanOfDate(tt, mean);
    // Only the nutation in longitude is used. The change in obliquity moves the equator and not
    // the ecliptic, so the plane stays as it is and only the equinox shifts along it.
    const double dpsi = std::get<0>(set.computeNutationAngle(tt));
    // The rotation about the ecliptic pole stands on the left because it acts after the mean
    // ecliptic frame has been reached.
    return out = matrixRz(rad(dpsi)) * mean;
}
template <class T>
Matrix33& ReferenceFrameBaseFunctionsChild<T>::computeMatrixBCRFGTRF(
    const JulianDay<TT>& tt, const JulianDay<UT1>& ut1, ScalarQuantity<double, Radian> xp,
    ScalarQuantity<double, Radian> yp, ScalarQuantity<double, Radian> dX, ScalarQuantity<double, Radian> dY,
    Matrix33& out) const {
    // The cast is valid only if T derives from this class with itself as the argument, as the
    // ReferenceFrameBaseFunctions_IAUxx types do. It reaches the derived model without a virtual
    // call.
    return out = static_cast<const T&>(*this).computeMatrixBCRFGTRFModel(tt, ut1, xp, yp, dX, dY);
}
template <class T>
Matrix33& ReferenceFrameBaseFunctionsChild<T>::computeMatrixGTRFBCRF(
    const JulianDay<TT>& tt, const JulianDay<UT1>& ut1, ScalarQuantity<double, Radian> xp,
    ScalarQuantity<double, Radian> yp, ScalarQuantity<double, Radian> dX, ScalarQuantity<double, Radian> dY,
    Matrix33& out) const {
    // The inverse is the transpose of the forward matrix, so for equal inputs the two directions
    // agree exactly. The forward matrix is built again here, not kept from an earlier call.
    return out = transpose(static_cast<const T&>(*this).computeMatrixBCRFGTRFModel(tt, ut1, xp, yp, dX, dY));
}
template <class T>
double
ReferenceFrameBaseFunctionsChild<T>::computeGreenwichApparentSiderealTime(const JulianDay<UT1>& ut1,
                                                                          const JulianDay<TT>& tt) const {
    // Both time scales go through, though whether TT matters depends on the set: 2000B works from
    // UT1 alone.
    return typename T::ModelSet().computeGreenwichApparentSiderealTime(ut1, tt);
}
template <class T>
double ReferenceFrameBaseFunctionsChild<T>::computeGreenwichMeanSiderealTime(const JulianDay<UT1>& ut1,
                                                                             const JulianDay<TT>& tt) const {
    return typename T::ModelSet().computeGreenwichMeanSiderealTime(ut1, tt);
}
template <class T>
double ReferenceFrameBaseFunctionsChild<T>::computeEarthRotationAngle(const JulianDay<UT1>& ut1) const {
    return typename T::ModelSet().computeEarthRotationAngle(ut1);
}
template <class T>
double ReferenceFrameBaseFunctionsChild<T>::computeEquationOfTheEquinoxes(const JulianDay<TT>& tt) const {
    return typename T::ModelSet().computeEquationOfTheEquinoxes(tt);
}
template <class T>
std::tuple<double, double>
ReferenceFrameBaseFunctionsChild<T>::computeNutationAngle(const JulianDay<TT>& tt) const {
    return typename T::ModelSet().computeNutationAngle(tt);
}

// Gathers the inputs of transformBCRFGTRF from one set X. The pole offsets and polar motion are in
// radians; the pole and locator follow TT, and the rotation angle follows UT1.
template <class X>
Matrix33 ReferenceFrameBaseFunctions_IAUxx<X>::computeMatrixBCRFGTRFModel(
    const JulianDay<TT>& tt, const JulianDay<UT1>& ut1, ScalarQuantity<double, Radian> xp,
    ScalarQuantity<double, Radian> yp, ScalarQuantity<double, Radian> dX,
    ScalarQuantity<double, Radian> dY) const {
    const X set;
    double cipX = 0.0, cipY = 0.0;
    set.computeCIP(tt, cipX, cipY);
    // The offsets must be added before the locator is computed, so that s belongs to the corrected
    // pole actually used in the matrix.
    cipX += dX.data();
    cipY += dY.data();
    const double s = set.computeCIO(tt, cipX, cipY);
    const double era = set.computeEarthRotationAngle(ut1);
    // The same eraSp00 value serves all three sets, since it depends only on the TT date.
    const double sp = eraSp00(tt.date1(), tt.date2());
    // All seven arguments are doubles, so a swapped pair would still compile; the order is X, Y,
    // s, sp, xp, yp, era.
    return transformBCRFGTRF(cipX, cipY, s, sp, xp.data(), yp.data(), era);
}

// The member bodies are in this source file, so only the sets instantiated here can be linked from
// elsewhere. A new set needs both an instantiation of ReferenceFrameBaseFunctionsChild and one of
// ReferenceFrameBaseFunctions_IAUxx.
template class ReferenceFrameBaseFunctionsChild<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000A>>;
template class ReferenceFrameBaseFunctionsChild<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000B>>;
template class ReferenceFrameBaseFunctionsChild<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2006A>>;
template class ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000A>;
template class ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000B>;
template class ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2006A>;

} // namespace orvel

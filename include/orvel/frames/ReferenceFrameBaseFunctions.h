#pragma once
// ReferenceFrameBaseFunctions: the Earth-orientation functions of one IAU
// precession-nutation model (IAU 2000A, 2000B or 2006A).
//
// Inputs: two-part Julian days, TT for the precession-nutation quantities,
// UT1 for the Earth rotation angle; both parts are handed unchanged to the
// ERFA routines. Outputs: angles in radians (plain doubles), CIP coordinates
// X, Y as direction cosines, rotation matrices that turn the components of a
// column vector in frame A into its components in frame B (v_B = M v_A).
//
// Throws nothing of its own; a NaN date gives NaN results.
//
// Notes:
// 1. Each model set (ReferenceFrameBaseFunctions_IAU2000A, _IAU2000B,
//    _IAU2006A) is a stateless class; ReferenceFrameBaseFunctions_IAUxx<X>
//    turns it into the polymorphic ReferenceFrameBaseFunctions.
// 2. The costly series (nutation, CIP X and Y, CIO locator, the BPN matrix,
//    the equation of the equinoxes) are memoised per thread, per model and
//    per two-part TT date (EarthOrientationMemo.h): a second evaluation at
//    the same date returns the bits of the first one, and a result never
//    depends on whether it came from the memo.
// 3. The BCRF to GTRF rotation is the IERS 2003 CIO-based transformation
//    W(xp, yp, s') R3(ERA) Q(X, Y, s), with the celestial pole offsets dX,
//    dY added to X, Y before s is computed.
//
// Accuracy: that of the ERFA routines named in each operation (IAU 2000A/
// 2006A: about 0.2 mas over 1900-2100 against VLBI; IAU 2000B: 1 mas).
//
// References: IERS Conventions 2003 and 2010 (McCarthy and Petit 2004, Petit
// and Luzum 2010), chapter 5; Capitaine, Wallace and Chapront 2003; Wallace
// and Capitaine 2006.

#include <tuple>

#include "orvel/coordinates/MatrixMN.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

using Matrix33 = MatrixMN<double, 3, 3>;

class ReferenceFrameBaseFunctions {
public:
    virtual ~ReferenceFrameBaseFunctions();

    /// X, Y of the CIP in the BCRF at a TT date (no celestial pole offset).
    virtual void computeCIP(const JulianDay<TT>& tt, double& X, double& Y) const = 0;
    /// The CIO locator s (radians) at a TT date for the CIP coordinates X, Y.
    virtual double computeCIO(const JulianDay<TT>& tt, double X, double Y) const = 0;
    /// The bias-precession-nutation matrix, BCRF to TrueOfDate.
    virtual Matrix33 computeMatrixBPN(const JulianDay<TT>& tt) const = 0;
    /// The frame bias, BCRF to MeanJ2000; fills and returns `out`.
    virtual Matrix33& computeMatrixBCRFMeanJ2000(Matrix33& out) const = 0;
    /// MeanJ2000 to EclipticJ2000 (a rotation by the J2000 mean obliquity).
    virtual Matrix33& computeMatrixMeanJ2000EclipticJ2000(Matrix33& out) const = 0;
    /// BCRF to EclipticJ2000.
    virtual Matrix33& computeMatrixBCRFEclipticJ2000(Matrix33& out) const = 0;
    /// BCRF to the mean ecliptic and equinox of date.
    virtual Matrix33& computeMatrixBCRFEclipticMeanOfDate(const JulianDay<TT>& tt, Matrix33& out) const = 0;
    /// BCRF to the mean ecliptic of date and the true equinox of date.
    virtual Matrix33& computeMatrixBCRFEclipticTrueOfDate(const JulianDay<TT>& tt, Matrix33& out) const = 0;
    /// BCRF to the Earth's terrestrial frame (GTRF) with polar motion xp, yp
    /// and celestial pole offsets dX, dY (radians; 0 when no EOP is applied).
    virtual Matrix33& computeMatrixBCRFGTRF(const JulianDay<TT>& tt, const JulianDay<UT1>& ut1,
                                            ScalarQuantity<double, Radian> xp,
                                            ScalarQuantity<double, Radian> yp,
                                            ScalarQuantity<double, Radian> dX,
                                            ScalarQuantity<double, Radian> dY, Matrix33& out) const = 0;
    /// GTRF to BCRF: the exact transpose of computeMatrixBCRFGTRF.
    virtual Matrix33& computeMatrixGTRFBCRF(const JulianDay<TT>& tt, const JulianDay<UT1>& ut1,
                                            ScalarQuantity<double, Radian> xp,
                                            ScalarQuantity<double, Radian> yp,
                                            ScalarQuantity<double, Radian> dX,
                                            ScalarQuantity<double, Radian> dY, Matrix33& out) const = 0;
    /// Greenwich apparent sidereal time, radians in [0, 2 pi).
    virtual double computeGreenwichApparentSiderealTime(const JulianDay<UT1>& ut1,
                                                        const JulianDay<TT>& tt) const = 0;
    /// Greenwich mean sidereal time, radians in [0, 2 pi).
    virtual double computeGreenwichMeanSiderealTime(const JulianDay<UT1>& ut1,
                                                    const JulianDay<TT>& tt) const = 0;
    /// Earth rotation angle (IAU 2000), radians in [0, 2 pi).
    virtual double computeEarthRotationAngle(const JulianDay<UT1>& ut1) const = 0;
    /// Equation of the equinoxes, radians.
    virtual double computeEquationOfTheEquinoxes(const JulianDay<TT>& tt) const = 0;
    /// Nutation (dpsi in longitude, deps in obliquity), radians.
    virtual std::tuple<double, double> computeNutationAngle(const JulianDay<TT>& tt) const = 0;
};

/// The BCRF to GTRF matrix from the CIP X, Y, the CIO locator s, the TIO
/// locator s', the polar motion xp, yp and the Earth rotation angle (radians):
/// Rx(yp) Ry(xp) Rz(s - s' - ERA) Q, Q the celestial-to-intermediate matrix
/// without the rotation by s.
template <class T> MatrixMN<T, 3, 3> transformBCRFGTRF(T X, T Y, T s, T sp, T xp, T yp, T era);
extern template MatrixMN<double, 3, 3> transformBCRFGTRF<double>(double, double, double, double, double,
                                                                 double, double);

/// Implements every operation with the model set T::ModelSet (stateless).
template <class T> class ReferenceFrameBaseFunctionsChild : public ReferenceFrameBaseFunctions {
public:
    void computeCIP(const JulianDay<TT>& tt, double& X, double& Y) const override;
    double computeCIO(const JulianDay<TT>& tt, double X, double Y) const override;
    Matrix33 computeMatrixBPN(const JulianDay<TT>& tt) const override;
    Matrix33& computeMatrixBCRFMeanJ2000(Matrix33& out) const override;
    Matrix33& computeMatrixMeanJ2000EclipticJ2000(Matrix33& out) const override;
    Matrix33& computeMatrixBCRFEclipticJ2000(Matrix33& out) const override;
    Matrix33& computeMatrixBCRFEclipticMeanOfDate(const JulianDay<TT>& tt, Matrix33& out) const override;
    /// Rz(dpsi) times the mean ecliptic of date: the equinox moved by the
    /// nutation in longitude about the ecliptic pole (deps is not used).
    Matrix33& computeMatrixBCRFEclipticTrueOfDate(const JulianDay<TT>& tt, Matrix33& out) const override;
    Matrix33& computeMatrixBCRFGTRF(const JulianDay<TT>& tt, const JulianDay<UT1>& ut1,
                                    ScalarQuantity<double, Radian> xp, ScalarQuantity<double, Radian> yp,
                                    ScalarQuantity<double, Radian> dX, ScalarQuantity<double, Radian> dY,
                                    Matrix33& out) const override;
    Matrix33& computeMatrixGTRFBCRF(const JulianDay<TT>& tt, const JulianDay<UT1>& ut1,
                                    ScalarQuantity<double, Radian> xp, ScalarQuantity<double, Radian> yp,
                                    ScalarQuantity<double, Radian> dX, ScalarQuantity<double, Radian> dY,
                                    Matrix33& out) const override;
    double computeGreenwichApparentSiderealTime(const JulianDay<UT1>& ut1,
                                                const JulianDay<TT>& tt) const override;
    double computeGreenwichMeanSiderealTime(const JulianDay<UT1>& ut1,
                                            const JulianDay<TT>& tt) const override;
    double computeEarthRotationAngle(const JulianDay<UT1>& ut1) const override;
    double computeEquationOfTheEquinoxes(const JulianDay<TT>& tt) const override;
    std::tuple<double, double> computeNutationAngle(const JulianDay<TT>& tt) const override;
};

/// The base functions of the model set X.
template <class X>
class ReferenceFrameBaseFunctions_IAUxx
    : public ReferenceFrameBaseFunctionsChild<ReferenceFrameBaseFunctions_IAUxx<X>> {
public:
    using ModelSet = X;

    /// BCRF to GTRF by value (the same matrix as computeMatrixBCRFGTRF):
    /// X, Y = CIP at TT plus dX, dY; s = CIO locator at TT for them;
    /// ERA at UT1; s' = eraSp00 at TT.
    Matrix33 computeMatrixBCRFGTRFModel(const JulianDay<TT>& tt, const JulianDay<UT1>& ut1,
                                        ScalarQuantity<double, Radian> xp, ScalarQuantity<double, Radian> yp,
                                        ScalarQuantity<double, Radian> dX,
                                        ScalarQuantity<double, Radian> dY) const;
};

// The model sets. Dates: TT unless named ut1. t below is (TT - J2000.0) in
// Julian centuries.

/// IAU 2000A: CIP from eraPnm00a and eraBpn2xy, s = eraS00, BPN = eraPnm00a,
/// bias B00, obliquity 84381.448", mean ecliptic of date Rx(-epsA) eraPmat00
/// with epsA = eraObl80 - 0.02524" t, GAST eraGst00a, GMST eraGmst00,
/// EE eraEe00a, nutation eraNut00a.
class ReferenceFrameBaseFunctions_IAU2000A {
public:
    void computeCIP(const JulianDay<TT>& tt, double& X, double& Y) const;
    double computeCIO(const JulianDay<TT>& tt, double X, double Y) const;
    Matrix33 computeMatrixBPN(const JulianDay<TT>& tt) const;
    Matrix33& computeMatrixBCRFMeanJ2000(Matrix33& out) const;
    Matrix33& computeMatrixMeanJ2000EclipticJ2000(Matrix33& out) const;
    Matrix33& computeMatrixBCRFEclipticJ2000(Matrix33& out) const;
    Matrix33& computeMatrixBCRFEclipticMeanOfDate(const JulianDay<TT>& tt, Matrix33& out) const;
    double computeGreenwichApparentSiderealTime(const JulianDay<UT1>& ut1, const JulianDay<TT>& tt) const;
    double computeGreenwichMeanSiderealTime(const JulianDay<UT1>& ut1, const JulianDay<TT>& tt) const;
    double computeEarthRotationAngle(const JulianDay<UT1>& ut1) const;
    double computeEquationOfTheEquinoxes(const JulianDay<TT>& tt) const;
    std::tuple<double, double> computeNutationAngle(const JulianDay<TT>& tt) const;
};

/// IAU 2000B: as IAU 2000A with eraPnm00b, eraGst00b (UT1 only), eraEe00b
/// and eraNut00b.
class ReferenceFrameBaseFunctions_IAU2000B {
public:
    void computeCIP(const JulianDay<TT>& tt, double& X, double& Y) const;
    double computeCIO(const JulianDay<TT>& tt, double X, double Y) const;
    Matrix33 computeMatrixBPN(const JulianDay<TT>& tt) const;
    Matrix33& computeMatrixBCRFMeanJ2000(Matrix33& out) const;
    Matrix33& computeMatrixMeanJ2000EclipticJ2000(Matrix33& out) const;
    Matrix33& computeMatrixBCRFEclipticJ2000(Matrix33& out) const;
    Matrix33& computeMatrixBCRFEclipticMeanOfDate(const JulianDay<TT>& tt, Matrix33& out) const;
    /// The TT date is not used.
    double computeGreenwichApparentSiderealTime(const JulianDay<UT1>& ut1, const JulianDay<TT>& tt) const;
    double computeGreenwichMeanSiderealTime(const JulianDay<UT1>& ut1, const JulianDay<TT>& tt) const;
    double computeEarthRotationAngle(const JulianDay<UT1>& ut1) const;
    double computeEquationOfTheEquinoxes(const JulianDay<TT>& tt) const;
    std::tuple<double, double> computeNutationAngle(const JulianDay<TT>& tt) const;
};

/// IAU 2006/2000A: CIP eraXy06, s = eraS06, BPN = eraPnm06a, bias B06 from
/// the Fukushima-Williams angles at J2000, obliquity 84381.406", mean
/// ecliptic of date eraEcm06, GAST eraGst06a, GMST eraGmst06, EE eraEe06a,
/// nutation eraNut06a.
class ReferenceFrameBaseFunctions_IAU2006A {
public:
    void computeCIP(const JulianDay<TT>& tt, double& X, double& Y) const;
    double computeCIO(const JulianDay<TT>& tt, double X, double Y) const;
    Matrix33 computeMatrixBPN(const JulianDay<TT>& tt) const;
    Matrix33& computeMatrixBCRFMeanJ2000(Matrix33& out) const;
    Matrix33& computeMatrixMeanJ2000EclipticJ2000(Matrix33& out) const;
    Matrix33& computeMatrixBCRFEclipticJ2000(Matrix33& out) const;
    Matrix33& computeMatrixBCRFEclipticMeanOfDate(const JulianDay<TT>& tt, Matrix33& out) const;
    double computeGreenwichApparentSiderealTime(const JulianDay<UT1>& ut1, const JulianDay<TT>& tt) const;
    double computeGreenwichMeanSiderealTime(const JulianDay<UT1>& ut1, const JulianDay<TT>& tt) const;
    double computeEarthRotationAngle(const JulianDay<UT1>& ut1) const;
    double computeEquationOfTheEquinoxes(const JulianDay<TT>& tt) const;
    std::tuple<double, double> computeNutationAngle(const JulianDay<TT>& tt) const;
};

extern template class ReferenceFrameBaseFunctionsChild<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000A>>;
extern template class ReferenceFrameBaseFunctionsChild<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000B>>;
extern template class ReferenceFrameBaseFunctionsChild<
    ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2006A>>;
extern template class ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000A>;
extern template class ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2000B>;
extern template class ReferenceFrameBaseFunctions_IAUxx<ReferenceFrameBaseFunctions_IAU2006A>;

} // namespace orvel

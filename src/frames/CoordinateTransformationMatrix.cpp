/*
 * Returns the rotation matrix between two reference frames, with the pair chosen at compile time
 * by overloads on tag arguments. For each pair one direction comes from the supplied
 * ReferenceFrameBaseFunctions, and the opposite direction is its transpose, since the inverse of a
 * rotation is its transpose. The computeCoordinateTransformationMatrix overloads convert the
 * components of a vector. The computeBaseTransformationMatrix overloads convert the basis vectors,
 * so each returns the transpose of the coordinate matrix for the same pair of tags.
 */
#include "orvel/frames/CoordinateTransformationMatrix.h"

#include "orvel/units/Rotation.h"

namespace orvel {

namespace {

// The base functions want a matrix argument to work in, and m serves only for that. What counts is
// the returned matrix, handed back by value so that it outlives m. The helpers below follow the
// same pattern.
Matrix33 bias(const ReferenceFrameBaseFunctions& base) {
    Matrix33 m;
    return base.computeMatrixBCRFMeanJ2000(m);
}
// No date is taken: both frames are fixed at J2000, so the matrix is a constant of the chosen base
// functions.
Matrix33 obliquity(const ReferenceFrameBaseFunctions& base) {
    Matrix33 m;
    return base.computeMatrixMeanJ2000EclipticJ2000(m);
}
// Asks for the direct matrix instead of multiplying obliquity() by bias(), so its last bits need
// not equal those of that product.
Matrix33 eclipticJ2000(const ReferenceFrameBaseFunctions& base) {
    Matrix33 m;
    return base.computeMatrixBCRFEclipticJ2000(m);
}
Matrix33 eclipticMeanOfDate(const JulianDay<TT>& tt, const ReferenceFrameBaseFunctions& base) {
    Matrix33 m;
    return base.computeMatrixBCRFEclipticMeanOfDate(tt, m);
}
Matrix33 eclipticTrueOfDate(const JulianDay<TT>& tt, const ReferenceFrameBaseFunctions& base) {
    Matrix33 m;
    return base.computeMatrixBCRFEclipticTrueOfDate(tt, m);
}
// tt and ut1 must denote the same instant in two time scales, which is not checked here. The four
// angles share the type Radians, so swapping two of them would still compile; keep the order xp,
// yp, dX, dY down to the base call.
Matrix33 terrestrial(const JulianDay<TT>& tt, const JulianDay<UT1>& ut1, Radians xp, Radians yp, Radians dX,
                     Radians dY, const ReferenceFrameBaseFunctions& base) {
    Matrix33 m;
    return base.computeMatrixBCRFGTRF(tt, ut1, xp, yp, dX, dY, m);
}

} // namespace

// The two frames have parallel axes and differ by their origin, which a rotation matrix does not
// carry, so neither a date nor the base functions are needed.
Matrix33 computeCoordinateTransformationMatrix(BCRF, GCRF, const ReferenceFrameBaseFunctions&) {
    return Matrix33::identity();
}
Matrix33 computeCoordinateTransformationMatrix(GCRF, BCRF, const ReferenceFrameBaseFunctions&) {
    return Matrix33::identity();
}

// The bias-precession-nutation matrix already goes from the celestial axes to the true equator and
// equinox of date, so it is used untransposed here.
Matrix33 computeCoordinateTransformationMatrix(GCRF, TrueOfDate, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base) {
    return base.computeMatrixBPN(tt);
}
Matrix33 computeCoordinateTransformationMatrix(TrueOfDate, GCRF, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base) {
    return transpose(base.computeMatrixBPN(tt));
}
Matrix33 computeCoordinateTransformationMatrix(BCRF, TrueOfDate, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base) {
    // The BCRF to GCRF factor is the identity: the product is not formed.
    return base.computeMatrixBPN(tt);
}
// Uses the same matrix as TrueOfDate to GCRF, because the remaining GCRF to BCRF factor is the
// identity.
Matrix33 computeCoordinateTransformationMatrix(TrueOfDate, BCRF, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base) {
    return transpose(base.computeMatrixBPN(tt));
}

Matrix33 computeCoordinateTransformationMatrix(BCRF, MeanJ2000, const ReferenceFrameBaseFunctions& base) {
    return bias(base);
}
Matrix33 computeCoordinateTransformationMatrix(MeanJ2000, BCRF, const ReferenceFrameBaseFunctions& base) {
    return transpose(bias(base));
}

Matrix33 computeCoordinateTransformationMatrix(MeanJ2000, EclipticJ2000,
                                               const ReferenceFrameBaseFunctions& base) {
    return obliquity(base);
}
Matrix33 computeCoordinateTransformationMatrix(EclipticJ2000, MeanJ2000,
                                               const ReferenceFrameBaseFunctions& base) {
    return transpose(obliquity(base));
}

Matrix33 computeCoordinateTransformationMatrix(BCRF, EclipticJ2000, const ReferenceFrameBaseFunctions& base) {
    return eclipticJ2000(base);
}
Matrix33 computeCoordinateTransformationMatrix(EclipticJ2000, BCRF, const ReferenceFrameBaseFunctions& base) {
    return transpose(eclipticJ2000(base));
}
// The date is accepted but unnamed, since both frames have fixed axes and the result is the same
// at any date. The BCRF matrix serves because the GCRF axes are parallel to those of the BCRF.
Matrix33 computeCoordinateTransformationMatrix(GCRF, EclipticJ2000, const JulianDay<TT>&,
                                               const ReferenceFrameBaseFunctions& base) {
    return eclipticJ2000(base);
}
Matrix33 computeCoordinateTransformationMatrix(EclipticJ2000, GCRF, const JulianDay<TT>&,
                                               const ReferenceFrameBaseFunctions& base) {
    return transpose(eclipticJ2000(base));
}

Matrix33 computeCoordinateTransformationMatrix(BCRF, EclipticMeanOfDate, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base) {
    return eclipticMeanOfDate(tt, base);
}
Matrix33 computeCoordinateTransformationMatrix(EclipticMeanOfDate, BCRF, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base) {
    return transpose(eclipticMeanOfDate(tt, base));
}
Matrix33 computeCoordinateTransformationMatrix(BCRF, EclipticTrueOfDate, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base) {
    return eclipticTrueOfDate(tt, base);
}
Matrix33 computeCoordinateTransformationMatrix(EclipticTrueOfDate, BCRF, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base) {
    return transpose(eclipticTrueOfDate(tt, base));
}

Matrix33 computeCoordinateTransformationMatrix(BCRF, BodyFixed, const JulianDay<TT>& tt,
                                               const JulianDay<UT1>& ut1, Radians xp, Radians yp, Radians dX,
                                               Radians dY, const ReferenceFrameBaseFunctions& base) {
    return terrestrial(tt, ut1, xp, yp, dX, dY, base);
}
Matrix33 computeCoordinateTransformationMatrix(BodyFixed, BCRF, const JulianDay<TT>& tt,
                                               const JulianDay<UT1>& ut1, Radians xp, Radians yp, Radians dX,
                                               Radians dY, const ReferenceFrameBaseFunctions& base) {
    return transpose(terrestrial(tt, ut1, xp, yp, dX, dY, base));
}

// Builds the east, north, up axes from a longitude and a latitude in radians. f1 turns the site's
// meridian onto the x axis, f2 tilts the local vertical onto z, and f3 renames the horizontal
// axes. At lon = 0 and lat = 0, body x becomes up, y becomes east and z becomes north.
Matrix33 computeCoordinateTransformationMatrix(BodyFixed, LocalCelestiodeticENU, Radians lon, Radians lat) {
    const Matrix33 f1 = matrixRz(Radians(-lon.data()));
    // The tilt is the colatitude with its sign reversed: at lat = pi/2 the angle is 0 and the
    // vertical is already z, while at lat = 0 it is a quarter turn.
    const Matrix33 f2 = matrixRy(Radians(lat.data() - 1.5707963267948966));
    // Rz(-pi/2) with the double cosine of pi/2 and exact unit sines.
    const double eps = 6.123233995736766e-17;
    // After f2, east lies along y and north along -x. The first row moves y into the first
    // component and the second row moves -x into the second, giving the order east, north, up.
    const Matrix33 f3(eps, 1.0, 0.0, -1.0, eps, 0.0, 0.0, 0.0, 1.0);
    // The rightmost factor acts first on a column vector, so the order longitude, latitude, axis
    // renaming must be kept.
    return f3 * f2 * f1;
}

// From here on the results are for basis vectors: the transpose sits on the direction that had
// none in the coordinate overloads, and the other way round. Each result equals the coordinate
// matrix with the two tags exchanged.
Matrix33 computeBaseTransformationMatrix(GCRF, TrueOfDate, const JulianDay<TT>& tt,
                                         const ReferenceFrameBaseFunctions& base) {
    return transpose(base.computeMatrixBPN(tt));
}
Matrix33 computeBaseTransformationMatrix(TrueOfDate, GCRF, const JulianDay<TT>& tt,
                                         const ReferenceFrameBaseFunctions& base) {
    return base.computeMatrixBPN(tt);
}
Matrix33 computeBaseTransformationMatrix(BCRF, MeanJ2000, const ReferenceFrameBaseFunctions& base) {
    return transpose(bias(base));
}
Matrix33 computeBaseTransformationMatrix(MeanJ2000, BCRF, const ReferenceFrameBaseFunctions& base) {
    return bias(base);
}
Matrix33 computeBaseTransformationMatrix(MeanJ2000, EclipticJ2000, const ReferenceFrameBaseFunctions& base) {
    return transpose(obliquity(base));
}
Matrix33 computeBaseTransformationMatrix(EclipticJ2000, MeanJ2000, const ReferenceFrameBaseFunctions& base) {
    return obliquity(base);
}
Matrix33 computeBaseTransformationMatrix(BCRF, EclipticJ2000, const ReferenceFrameBaseFunctions& base) {
    return transpose(eclipticJ2000(base));
}
Matrix33 computeBaseTransformationMatrix(EclipticJ2000, BCRF, const ReferenceFrameBaseFunctions& base) {
    return eclipticJ2000(base);
}
// The same dates and angles as in the coordinate overload must be given for the two matrices to be
// exact transposes of each other.
Matrix33 computeBaseTransformationMatrix(BCRF, BodyFixed, const JulianDay<TT>& tt, const JulianDay<UT1>& ut1,
                                         Radians xp, Radians yp, Radians dX, Radians dY,
                                         const ReferenceFrameBaseFunctions& base) {
    return transpose(terrestrial(tt, ut1, xp, yp, dX, dY, base));
}
Matrix33 computeBaseTransformationMatrix(BodyFixed, BCRF, const JulianDay<TT>& tt, const JulianDay<UT1>& ut1,
                                         Radians xp, Radians yp, Radians dX, Radians dY,
                                         const ReferenceFrameBaseFunctions& base) {
    return terrestrial(tt, ut1, xp, yp, dX, dY, base);
}

} // namespace orvel

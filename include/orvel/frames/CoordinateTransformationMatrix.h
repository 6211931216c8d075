#pragma once
// The elementary rotations between two adjacent reference frames.
//
// computeCoordinateTransformationMatrix(From{}, To{}, ...) returns M with
// v_To = M v_From for the Cartesian components of a vector; the first tag is
// the frame the coordinates come from. computeBaseTransformationMatrix(A, B)
// is the transpose of the coordinate step (A, B): the columns are the axes of
// B written in A, that is M(B -> A).
//
// Inputs: the frame tags (empty, select the overload), TT and UT1 dates, the
// Earth base functions of one IAU model (ReferenceFrameBaseFunctions.h),
// angles in radians. Output: a rotation matrix, row by row.
//
// Notes:
// 1. BCRF and GCRF share their axes: their steps are the identity and the
//    base functions are not consulted.
// 2. A reverse step calls the same base operation once and swaps (i, j) and
//    (j, i); nothing is renormalised.
// 3. The Earth body-fixed steps take the polar motion xp, yp and the
//    celestial pole offsets dX, dY in this order (0 when no EOP is applied).
// 4. Nothing is checked: exceptions of the base functions pass through, a
//    NaN longitude or latitude gives NaN elements.
//
// Pairs not listed have no step; the chains of Orvel::getCoordinate-
// TransformationMatrix join them through BCRF.

#include "orvel/coordinates/Frame.h"
#include "orvel/frames/ReferenceFrameBaseFunctions.h"

namespace orvel {

using Radians = ScalarQuantity<double, Radian>;

Matrix33 computeCoordinateTransformationMatrix(BCRF, GCRF, const ReferenceFrameBaseFunctions& base);
Matrix33 computeCoordinateTransformationMatrix(GCRF, BCRF, const ReferenceFrameBaseFunctions& base);

/// The bias-precession-nutation matrix at TT.
Matrix33 computeCoordinateTransformationMatrix(GCRF, TrueOfDate, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base);
Matrix33 computeCoordinateTransformationMatrix(TrueOfDate, GCRF, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base);
Matrix33 computeCoordinateTransformationMatrix(BCRF, TrueOfDate, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base);
Matrix33 computeCoordinateTransformationMatrix(TrueOfDate, BCRF, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base);

/// The frame bias.
Matrix33 computeCoordinateTransformationMatrix(BCRF, MeanJ2000, const ReferenceFrameBaseFunctions& base);
Matrix33 computeCoordinateTransformationMatrix(MeanJ2000, BCRF, const ReferenceFrameBaseFunctions& base);

/// The rotation by the J2000 mean obliquity of the model.
Matrix33 computeCoordinateTransformationMatrix(MeanJ2000, EclipticJ2000,
                                               const ReferenceFrameBaseFunctions& base);
Matrix33 computeCoordinateTransformationMatrix(EclipticJ2000, MeanJ2000,
                                               const ReferenceFrameBaseFunctions& base);

Matrix33 computeCoordinateTransformationMatrix(BCRF, EclipticJ2000, const ReferenceFrameBaseFunctions& base);
Matrix33 computeCoordinateTransformationMatrix(EclipticJ2000, BCRF, const ReferenceFrameBaseFunctions& base);
/// As BCRF to EclipticJ2000; the date is not used.
Matrix33 computeCoordinateTransformationMatrix(GCRF, EclipticJ2000, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base);
Matrix33 computeCoordinateTransformationMatrix(EclipticJ2000, GCRF, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base);

Matrix33 computeCoordinateTransformationMatrix(BCRF, EclipticMeanOfDate, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base);
Matrix33 computeCoordinateTransformationMatrix(EclipticMeanOfDate, BCRF, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base);
Matrix33 computeCoordinateTransformationMatrix(BCRF, EclipticTrueOfDate, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base);
Matrix33 computeCoordinateTransformationMatrix(EclipticTrueOfDate, BCRF, const JulianDay<TT>& tt,
                                               const ReferenceFrameBaseFunctions& base);

/// BCRF to the Earth's terrestrial frame.
Matrix33 computeCoordinateTransformationMatrix(BCRF, BodyFixed, const JulianDay<TT>& tt,
                                               const JulianDay<UT1>& ut1, Radians xp, Radians yp, Radians dX,
                                               Radians dY, const ReferenceFrameBaseFunctions& base);
Matrix33 computeCoordinateTransformationMatrix(BodyFixed, BCRF, const JulianDay<TT>& tt,
                                               const JulianDay<UT1>& ut1, Radians xp, Radians yp, Radians dX,
                                               Radians dY, const ReferenceFrameBaseFunctions& base);

/// Body-fixed to east, north, up at longitude lon (from x towards y) and
/// latitude lat: rows East (-sin lon, cos lon, 0), North (-sin lat cos lon,
/// -sin lat sin lon, cos lat), Up (cos lat cos lon, cos lat sin lon, sin lat)
/// to within 1e-16. With the celestiodetic latitude, Up is the normal of the
/// ellipsoid; the height plays no part.
Matrix33 computeCoordinateTransformationMatrix(BodyFixed, LocalCelestiodeticENU, Radians lon, Radians lat);

// The base forms: M(To -> From) = transpose of the coordinate step.
Matrix33 computeBaseTransformationMatrix(GCRF, TrueOfDate, const JulianDay<TT>& tt,
                                         const ReferenceFrameBaseFunctions& base);
Matrix33 computeBaseTransformationMatrix(TrueOfDate, GCRF, const JulianDay<TT>& tt,
                                         const ReferenceFrameBaseFunctions& base);
Matrix33 computeBaseTransformationMatrix(BCRF, MeanJ2000, const ReferenceFrameBaseFunctions& base);
Matrix33 computeBaseTransformationMatrix(MeanJ2000, BCRF, const ReferenceFrameBaseFunctions& base);
Matrix33 computeBaseTransformationMatrix(MeanJ2000, EclipticJ2000, const ReferenceFrameBaseFunctions& base);
Matrix33 computeBaseTransformationMatrix(EclipticJ2000, MeanJ2000, const ReferenceFrameBaseFunctions& base);
Matrix33 computeBaseTransformationMatrix(BCRF, EclipticJ2000, const ReferenceFrameBaseFunctions& base);
Matrix33 computeBaseTransformationMatrix(EclipticJ2000, BCRF, const ReferenceFrameBaseFunctions& base);
Matrix33 computeBaseTransformationMatrix(BCRF, BodyFixed, const JulianDay<TT>& tt, const JulianDay<UT1>& ut1,
                                         Radians xp, Radians yp, Radians dX, Radians dY,
                                         const ReferenceFrameBaseFunctions& base);
Matrix33 computeBaseTransformationMatrix(BodyFixed, BCRF, const JulianDay<TT>& tt, const JulianDay<UT1>& ut1,
                                         Radians xp, Radians yp, Radians dX, Radians dY,
                                         const ReferenceFrameBaseFunctions& base);

} // namespace orvel

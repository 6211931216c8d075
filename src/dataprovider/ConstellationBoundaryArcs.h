#pragma once
// The constellation boundaries in the frame they were drawn in.
//
// Delporte (1930) drew the boundaries along arcs of constant right ascension
// and declination of the mean equator and equinox of B1875. The boundary file
// lists them precessed to J2000 (IAU 1976 precession from epoch 1875.0,
// Lieske et al. 1977), with points interpolated along the arcs, each outline
// on its own. Taken back to B1875 and put on Delporte's grid, the vertices
// land on the arcs again, and two neighbours then share their edges exactly.

#include <map>
#include <string>
#include <vector>

#include "orvel/dataprovider/ConstellationBoundaryProvider.h"

namespace orvel::internal {

/// The direction (right ascension, declination in radians, mean equator and
/// equinox J2000) in the mean equator and equinox of B1875, right ascension in
/// [0, 2 pi). The rotation is the IAU 1976 precession from J2000 to epoch
/// 1875.0 (Lieske et al. 1977), the model the boundary file was made with.
/// NaN stays NaN.
ConstellationBoundaryProvider::Direction directionInB1875(ConstellationBoundaryProvider::Direction j2000);

/// The outlines of `boundaries` (J2000, as read) in B1875, open, in the same
/// order, rebuilt on arcs of constant right ascension and declination:
/// 1. every vertex is taken to B1875 (directionInB1875);
/// 2. a vertex that lies on Delporte's grid (its right ascension within 0.05 s
///    of time of a quarter minute, or its declination within 0.1" of a whole
///    minute) and shares its right ascension or declination, rounded to the
///    second of time and the second of arc, with a neighbour, is on an arc: it
///    is rounded so, exactly as its neighbours across the boundary are;
/// 3. a run of vertices on no arc between two on an arc P and Q (a stretch of
///    an outline not drawn along the boundary) is replaced by the path from P
///    to Q of the other outline that has both as vertices, the shorter way
///    round it; without such an outline the run stays as it is;
/// 4. the vertices inside a straight run (three along one meridian, or along
///    one parallel within 6 h) are dropped, and so are repeated ones.
/// An outline without any vertex on an arc (a file not made this way) keeps
/// its vertices, only taken to B1875.
/// Notes:
/// 1. Delporte's corners lie at whole quarter minutes of right ascension and
///    whole minutes of declination, but for two meridians (18 h 39 m 44 s and
///    20 h 32 m 12 s) whose vertices all lie at whole minutes of declination;
///    the points interpolated along a meridian lie at whole degrees from a
///    corner, those along a parallel at whole 4 minutes of time.
/// 2. The shipped file has one stretch on no arc: Ursa Minor from 23 h to 8 h,
///    listed along the J2000 parallel +88.1164 instead of the B1875 parallel
///    +88, which Cepheus lists; Cepheus' listing replaces it.
/// Accuracy: the other vertices of the shipped file lie within 0.04 s of time
/// and 0.04" of that grid in B1875, so that rounding restores his values.
std::map<std::string, std::vector<ConstellationBoundaryProvider::Direction>>
outlinesInB1875(const ConstellationBoundaryProvider::BoundaryMap& boundaries);

} // namespace orvel::internal

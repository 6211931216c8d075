#pragma once
// The star-field search of the zoned catalogues: a flood fill over the zone
// grid that starts at the zone under the view centre and spreads to the eight
// neighbours of every zone that yielded a star or whose corners, widened by
// 0.1 degree, may reach into the view. Reaching a polar band brings in the
// whole band, since all its zones meet at the pole. Only zones connected to
// the view are read, so a small view reads a handful of zones.
//
// The grid-independent core lives here, out of the zone template, so that each
// catalogue instance does not compile it again; StarCatalogZone hands it its
// magnitude filter and the buffers the filter fills.
//
// Order of the output: zones as they come off a last-in first-out stack, the
// records of a zone in the filter's order; the same inputs always give the
// same order. Each call keeps its working state to itself, so calls on one
// catalogue may run concurrently.

#include "orvel/stars/StarCatalog.h"

#include <functional>
#include <tuple>
#include <vector>

namespace orvel::internal {

/// Fills `stars` with the records of the zone (i, j) that pass the magnitude limit (stars is cleared first).
using ZoneFilter = std::function<void(std::tuple<int, int> zone, std::vector<StarPosData>& stars)>;

/// Appends to fieldStars the stars of the view on an nLon x nLat grid (zones of 360 / nLon degrees).
/// `stars` and `directions` are the reused working vectors of the search. Throws std::out_of_range when the
/// view centre is not a finite direction, std::bad_function_call for an empty callback; errors of the
/// filter or the callback pass, the stars appended before them stay.
void searchStarField(int nLon, int nLat, JulianDay<TT> date, const FieldProjSphere& view,
                     const StarCatalog::ViewFunction& callback, const MatrixMN<double, 3, 3>& matrix,
                     const ZoneFilter& filter, std::vector<StarPosData>& stars,
                     std::vector<PosDirLonLatRad>& directions, std::vector<Star>& fieldStars);

/// Whether zone (i, j), widened by 0.1 degree on every side, may reach into the view: a corner inside it, or
/// the bounding box of the four projected corners not missing it.
bool detectIntersectionZoneWithView(int i, int j, double zoneDegrees, const FieldProjSphere& view,
                                    const MatrixMN<double, 3, 3>& matrix);

} // namespace orvel::internal

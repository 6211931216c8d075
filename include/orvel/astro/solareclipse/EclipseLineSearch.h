#pragma once
// EclipseLineSearch: the lines that one solar eclipse or occultation draws on
// the surface of the receiving body, and the frame they stand on.
//
// Exact Besselian data (two apparent positions per date) are computed only on
// a grid of a few hundred dates spread over the eclipse, from P1 - 2 min to
// P4 + 2 min with 21 extra steps on each side; every other date is obtained
// by 7-point Lagrange interpolation over that grid, mu unwrapped across 2 pi.
// The samples of the eclipse (twice the grid size from P1 to P4, refined
// between U1 and U2 and between U3 and U4) carry every line.
//
// `Search` is the fundamental-plane search: SolarEclipseSearch or
// OccultationSearch, one code for both (a search gives
// getLocationOnSurfaceObserver(date, type, event), is a BesselPlaneEclipse and
// has an EclipseLineRecord specialisation).
//
// Names: the date-stamped lines are `dateStampLines`, the derivatives of the
// penumbra `derivativesPenumbra`, the polyline of a join record `line`.
//
// Threads: the grid, the samples of a line and the outline angles are
// evaluated with the engine's transformVector; the driver may run the two
// shadows in two threads. Every const operation only reads the object and may
// run in several threads at once.

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "orvel/astro/solareclipse/BesselPlaneEclipse.h"
#include "orvel/astro/solareclipse/EclipseLineGeometry.h"
#include "orvel/astro/solareclipse/EclipseLines.h"
#include "orvel/astro/solareclipse/OccultationSearch.h"
#include "orvel/astro/solareclipse/SolarEclipse.h"
#include "orvel/astro/solareclipse/SolarEclipseSearch.h"
#include "orvel/coordinates/MatrixMN.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/search/LagrangeInterpolationAlgorithm.h"

namespace orvel {

/// Everything the line steps need of the fundamental plane at one date.
struct BesselianData {
    BesselPlaneEclipse::BesselianElements elements;
    BesselPlaneEclipse::AuxiliaryElements auxiliaryElements;
    BesselPlaneEclipse::DerivativeBesselianElements derivativesPenumbra;
    BesselPlaneEclipse::DerivativeBesselianElements derivativesUmbra;
};

/// One sample of the eclipse; a default one has a NaN date and zero data.
struct EclipseLinePrecomputedData {
    JulianDay<TT> date =
        JulianDay<TT>(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
    BesselianData besselianData{};
};

/// The global record of the eclipses a search finds.
template <class Search> struct EclipseLineRecord;
template <> struct EclipseLineRecord<SolarEclipseSearch> {
    using type = SolarEclipse<JulianDay<TT>, EclipseEventData<EclipseEventBodyData>>;
};

template <> struct EclipseLineRecord<OccultationSearch> {
    using type = Occultation<JulianDay<TT>, OccultationEventData>;
};

template <class Search> class EclipseLineSearch : public EclipseLineGeometry {
public:
    using Record = typename EclipseLineRecord<Search>::type;
    using DateStampLine = std::vector<DateStampPosition>;
    using LimitSlots = std::array<std::array<std::optional<DateStampPosition>, 2>, 2>;
    using ShadowParameters = std::tuple<double, double, BesselPlaneEclipse::DerivativeBesselianElements>;
    /// (visible, P, position) of a point of a shadow outline.
    using OutlinePoint = std::tuple<bool, double, Position>;

    struct EclipseDateStampLines : EclipseLines {
        std::map<EclipseLineKey, std::list<DateStampLine>> dateStampLines;
    };

    /// The range of position angles of a shadow outline beyond the limb and on the facing hemisphere; a
    /// range whose end is below its begin is empty.
    struct OutlineQrange {
        bool enclosesEarth;
        ScalarQuantity<double, Radian> hiddenBegin, hiddenEnd, visibleBegin, visibleEnd;
    };

    /// Builds the search from the places and the models; the grid stays empty.
    EclipseLineSearch(Orvel& engine, Place source, Place occulting, const Record& record,
                      ScalarQuantity<double, Radian> stepLine, CelestiodeticFrameProperty ellipsoid,
                      const Frame& frame, const AppliedModel& models);

    // ---- Frame (EclipseLineSearch.cpp) ---------------------------------------------------------

    /// The whole line search; builds the grid first. Throws "map::at" without P1 or P4.
    EclipseDateStampLines computeDateStampLines();
    /// Replaces the grid of exact data. Throws std::out_of_range "map::at" without P1 or P4, and
    /// std::invalid_argument for a step that would need more than 100000 grid dates.
    void initializeInterpolationPoints();
    std::pair<std::vector<EclipseLinePrecomputedData>, std::vector<JulianDay<TT>>>
    computeInitialElements(JulianDay<TT> start, JulianDay<TT> end, int count,
                           ScalarQuantity<double, Second> step) const;
    /// The samples of the eclipse, in date order.
    std::vector<EclipseLinePrecomputedData> precomputeData() const;
    /// n interpolated samples from t0 to t1 (t1 appended when later than the last of them).
    std::vector<EclipseLinePrecomputedData> refinePrecomputeData(JulianDay<TT> t0, JulianDay<TT> t1,
                                                                 int n) const;
    BesselianData computeBesselianData(JulianDay<TT> date) const;
    /// Interpolated from the grid; `scratch` holds 7 doubles and is overwritten.
    BesselianData interpolateBesselianData(JulianDay<TT> date, std::vector<double>& scratch) const;
    BesselPlaneEclipse::BesselianElements interpolateBesselianElements(JulianDay<TT> date,
                                                                       std::vector<double>& scratch) const;
    /// Fills the plain lines from the date-stamped ones, keeping plain entries already there.
    static void createLinesWithoutDateStamp(EclipseDateStampLines& lines);

    // ---- Outlines (EclipseLineOutline.cpp) -----------------------------------------------------

    OutlineQrange getOutlineQrange(EclipseShadow shadow, const BesselianData& data) const;
    OutlinePoint computeOutlinePosition(const BesselianData& data, const ShadowParameters& shadow,
                                        ScalarQuantity<double, Radian> Q) const;
    PosCartesian<Km> computeMiddlePoint(const EclipseShadow& shadow,
                                        const BesselPlaneEclipse::BesselianElements& elements,
                                        const BesselPlaneEclipse::AuxiliaryElements& aux) const;
    /// The outline points on the facing hemisphere (counter-clockwise around the middle point when its
    /// winding can be measured) and their P values; closed along the limb when asked. Throws
    /// std::invalid_argument for a step that is zero, negative or NaN.
    std::pair<std::vector<Position>, std::vector<double>>
    getShadowOutline(EclipseShadow shadow, const BesselianData& data, bool closed) const;
    std::map<EclipseShadow, std::vector<Position>> computeShadowOutline(JulianDay<TT> date) const;
    std::map<EclipseLineKey, std::list<EclipsePolyline>> computeSplitShadowOutline(JulianDay<TT> date) const;

    // ---- Central line and umbra (EclipseLineCentral.cpp) ---------------------------------------

    void addCentralLine(const std::vector<EclipseLinePrecomputedData>& samples,
                        EclipseDateStampLines& lines) const;
    /// One line over the samples, refined with 50 samples at each end of each run of present points.
    template <class F>
    void computeSingleLine(const std::vector<EclipseLinePrecomputedData>& samples, DateStampLine& line,
                           F step) const;
    void computeCentralLine(const EclipseLinePrecomputedData& sample,
                            std::optional<DateStampPosition>& point) const;
    Position computeUmbraCentralPosition(const JulianDay<TT>& date) const;
    void computeLimitNorthSouthPosition(const EclipseLinePrecomputedData& sample, const EclipseShadow& shadow,
                                        LimitSlots& slots) const;
    static void findZeta(const BesselPlaneEclipse::BesselianElements& elements,
                         const BesselPlaneEclipse::AuxiliaryElements& aux, double l, double tanF, double Q,
                         double& L, double& xi, double& eta1, double& zeta1, double& zeta, double tolerance);
    /// Throws std::logic_error "North/South limit has 2 values for a given time".
    std::pair<std::optional<Position>, std::optional<Position>>
    computeUmbraNorthSouthPosition(const JulianDay<TT>& date) const;
    ScalarQuantity<double, Km> computeUmbraWidth(const JulianDay<TT>& date, const Position& p) const;

    // ---- Rise, set and maximum lines (EclipseLineRiseSet.inc) ------------------------------------

    /// Where the outline of a shadow meets the limb at one sample, on one side: the parametric angle of
    /// the limb point (NaN when the outline misses the limb), the point, whether the shadow arrives there
    /// (the rate P is negative) and whether the source is rising there (the axis' hour angle is negative).
    struct RSQty {
        EclipseLinePrecomputedData data;
        ScalarQuantity<double, Radian> gamma =
            ScalarQuantity<double, Radian>(std::numeric_limits<double>::quiet_NaN());
        Position position;
        bool isBegin = false;
        bool isRise = false;
    };
    using RiseSetLines = std::map<EclipseLineType, std::list<DateStampLine>>;

    /// The crossing of the shadow's outline with the limb at one sample on the side `sign` (-1 or +1).
    RSQty computeRiseSetPosition(const EclipseLinePrecomputedData& sample, EclipseShadow shadow,
                                 double sign) const;
    /// The lines where the shadow begins or ends with the source on the horizon (kinds 1 to 6) into
    /// `riseSetLines`; returns the middle of the dates at which the outline lies wholly inside the limb
    /// (the two lobes of the lines are split there), empty when it never does. Throws std::out_of_range
    /// for no sample.
    std::optional<JulianDay<TT>> getLimitRiseSet(const std::vector<EclipseLinePrecomputedData>& samples,
                                                 const EclipseShadow& shadow,
                                                 RiseSetLines& riseSetLines) const;
    /// The lines of greatest eclipse at sunrise and sunset (kinds 7 and 8, stored even when empty).
    void addMaximumRiseSet(const std::vector<EclipseLinePrecomputedData>& samples,
                           const EclipseShadow& shadow, std::optional<JulianDay<TT>> middle,
                           EclipseDateStampLines& lines) const;
    /// The points of greatest eclipse on the horizon at one sample: side 0 rising, side 1 setting.
    void computeMaximumRiseSet(const EclipseLinePrecomputedData& sample, const EclipseShadow& shadow,
                               LimitSlots& slots) const;
    /// Two lines from a step filling the slots of a sample: side 0 appended to `first`, side 1 to `second`,
    /// each refined with 50 samples where it begins or ends.
    template <class F>
    void computeTwoLines(const std::vector<EclipseLinePrecomputedData>& samples, const EclipseShadow& shadow,
                         std::list<DateStampLine>& first, std::list<DateStampLine>& second, F step) const;
    /// Scattered points ordered into a line: from the first point on, the nearest remaining point to either
    /// end of the chain is attached there.
    static DateStampLine joinPoint(const std::vector<DateStampPosition>& points);
    /// The first and the last point of every piece of (shadow, kind), in list order; empty without it.
    static std::vector<DateStampPosition> getEndPoints(const EclipseShadow& shadow, EclipseLineType kind,
                                                       const EclipseDateStampLines& lines);

    // ---- Northern and southern limits (EclipseLineLimits.inc) ----------------------------------

    /// The limits of a shadow (kinds 9 and 10, each stored when it has a point); those of the penumbra are
    /// tied to the ends of the horizon lines by great arcs.
    void addLimitNorthSouth(const std::vector<EclipseLinePrecomputedData>& samples,
                            const EclipseShadow& shadow, EclipseDateStampLines& lines) const;
    /// Extends the first piece at its start and the last piece at its end to the nearest of `ends`, along
    /// a great arc sampled every stepLine whose points carry the date of the end they lead to.
    void addLinkToNearest(std::list<DateStampLine>& pieces, const std::vector<DateStampPosition>& ends) const;

    // ---- Paths (EclipseLinePaths.inc) ----------------------------------------------------------

    using LinesIterator = typename std::map<EclipseLineKey, std::list<EclipsePolyline>>::iterator;
    /// A point of a horizon curve, and the same point in a frame whose pole is the reference point of a
    /// path with one limit: there the longitude is the azimuth around the reference point (after the
    /// normalisation of rotateCurve) and the latitude is pi/2 at it, smaller farther away.
    struct RotatedPosition {
        Position position;
        Position rotated;
    };

    /// Adds the closed path of the shadow to `lines.paths` (an entry already there stays), assembled from
    /// its limits and horizon curves and turned counter-clockwise around the shadow's middle point at the
    /// greatest eclipse. With both limits, the umbra of a solar eclipse and both shadows of an occultation
    /// may get their stored southern limit reversed. Throws std::out_of_range "map::at" without the
    /// greatest eclipse, std::logic_error for a limit held as several pieces. An empty limit or horizon
    /// curve leaves the shadow without a path.
    void addArea(const EclipseShadow& shadow, EclipseLines& lines) const;
    /// The pieces of a path with one limit (`north` or `south` is the end of `lines.lines`): the limit and
    /// the outer envelope of the two horizon curves seen from between the limit and `middle`; an empty
    /// list when the limit or a curve holds no point. Throws std::out_of_range "map::at" without a
    /// horizon curve, std::logic_error for a split limit or when no envelope point is found.
    std::list<EclipsePolyline> addAreaNorthXorSouth(const EclipseShadow& shadow,
                                                    const PosCartesian<Km>& middle, LinesIterator north,
                                                    bool isNorth, LinesIterator south,
                                                    EclipseLines& lines) const;
    /// Removes the loops of a closed ring, so that it bounds one area: repeated consecutive points become
    /// one; where the ring comes back to a point it passed, or where two of its segments cross, the
    /// shorter of the two parts between (fewer points) is dropped, until neither happens. Horizon curves
    /// that overshoot each other near a corner of the region, or a limit that runs one point into the
    /// curve it meets and back, leave such loops.
    static void cutLoops(EclipsePolyline& ring);
    /// Reverses the points when they wind clockwise around `direction`; an undetermined winding leaves them.
    static void orderWindingCounterClockwise(const Direction& direction, EclipsePolyline& points);
    /// The pieces of one horizon curve of the shadow, concatenated and tied to the ends of `limit` so that
    /// the curve's end nearer to the limit's first point follows that point. Throws "map::at" without the
    /// kind; an empty curve comes back empty.
    static EclipsePolyline curveWithLimitEnds(const EclipseLines& lines, EclipseShadow shadow,
                                              const EclipsePolyline& limit, EclipseLineType kind);
    /// The points of `curve` turned by `rotation` (surface ellipsoid), their azimuths starting at -pi/2,
    /// reversed in the second pass, mirrored for a northern limit, and unwrapped along the sequence.
    std::vector<RotatedPosition> rotateCurve(const MatrixMN<double, 3, 3>& rotation,
                                             const EclipsePolyline& curve, bool secondPass,
                                             bool isNorth) const;
    /// The vertices of two rotated curves that lie strictly farther from the pole than the other curve at
    /// the same azimuth, over the azimuths common to both, walked from their shared first point.
    static EclipsePolyline sweepEnvelope(const std::vector<RotatedPosition>& a,
                                         const std::vector<RotatedPosition>& b);

    Search search;
    std::vector<EclipseLinePrecomputedData> interpolationPoints;
    std::vector<JulianDay<TT>> interpolationDates;
    Record eclipse;
    ScalarQuantity<double, Radian> stepLine;
    InterpolationSpecialization<LagrangeInterpolationAlgorithm> interpolation;
    ScalarQuantity<double, Minute> derivativeStep;

    ShadowParameters shadowParameters(EclipseShadow shadow, const BesselianData& data) const;
};

/// The line search of a solar eclipse: the Sun (10) and the Moon's place of the solar-eclipse model.
EclipseLineSearch<SolarEclipseSearch> createInstanceSolarEclipseLineSearch(
    Orvel& engine, const SolarEclipseGlobal& eclipse, ScalarQuantity<double, Radian> stepLine,
    CelestiodeticFrameProperty ellipsoid, const Frame& frame, const AppliedModel& models);

extern template class EclipseLineSearch<SolarEclipseSearch>;
extern template class EclipseLineSearch<OccultationSearch>;

} // namespace orvel

// The occultation line search: the line search of solar eclipses with the
// occulted object as the source, its kinds renamed, its lines cut by the sky.
#include "orvel/astro/solareclipse/OccultationLineSearch.h"

#include <cmath>
#include <limits>
#include <utility>

#include "ContactWindowSearch.h"
#include "orvel/engine/Orvel.h"
#include "orvel/positions/OccultationModel.h"

namespace orvel {

// Pairs the two enums by number: kinds 0 to 10 of one become the same numbers of the other, so
// both must keep the same order. A kind outside that range has no entry, and the `at` lookups in
// computeLines and computeSplitShadowOutline would then throw.
const std::map<EclipseLineType, OccultationLineType> OccultationLineSearch::translateType = [] {
    std::map<EclipseLineType, OccultationLineType> m;
    for (int kind = 0; kind <= 10; ++kind)
        m.emplace(static_cast<EclipseLineType>(kind), static_cast<OccultationLineType>(kind));
    return m;
}();

// The shadow is derived from the kind alone. computeVisibilityLimits uses it both to look up the
// dated pieces and to key the cut runs, so pieces are found there when they are stored under this
// same shadow.
EclipseShadow OccultationLineSearch::getShadowType(OccultationLineType kind) {
    return kind == OccultationLineType::central ? EclipseShadow::Umbra : EclipseShadow::Penumbra;
}

// Wraps the elevation into [-180, 180) before the bounds are applied: 350 gives floor(530 / 360) =
// 1, so -10, which is twilight. Each bound belongs to the darker side: -18 is night and 0 is still
// twilight.
OccultationLineLight
OccultationLineSearch::findSkyBrightness(const SunAzimuthElevation& sunAzimuthElevation) {
    double h_deg = sunAzimuthElevation.lat();
    // An elevation already in [-180, 180) is kept as it is, so that the bounds stay exact.
    if (!(h_deg >= -180.0 && h_deg < 180.0))
        h_deg -= 360.0 * std::floor((h_deg + 180.0) / 360.0);
    if (h_deg <= -18.0)
        return OccultationLineLight::Night;
    // A number that got past the previous return is above -18, so NaN alone is caught here.
    // Without this test NaN would still reach the last line, and the daylight answer would hang on
    // how its comparison is written.
    if (!(h_deg > -18.0)) // NaN
        return OccultationLineLight::Daylight;
    return h_deg <= 0.0 ? OccultationLineLight::Twilight : OccultationLineLight::Daylight;
}

// Files a finished run under its shadow, kind and light. An empty run returns early, so it creates
// no key and no empty polyline.
void OccultationLineSearch::flushLineIfNotEmpty(OccultationLineType kind, LinesByLight& linesByLight,
                                                OccultationLineLight light, EclipsePolyline& run,
                                                std::optional<Position> closingPoint) {
    if (run.empty())
        return;
    if (closingPoint)
        run.push_back(*closingPoint);
    linesByLight[{getShadowType(kind), kind, light}].push_back(std::move(run));
    // The move leaves the content of the run unspecified, and the caller goes on filling the same
    // run when this light returns.
    run.clear();
}

// Cuts each piece where the light changes. With A and B at night and C in twilight, the night run
// becomes A, B, C and the twilight run starts at C: the shared point keeps the drawn line without
// a gap.
void OccultationLineSearch::computeVisibilityLimits(const OccultationLineType& kind,
                                                    const std::list<DateStampLine>& pieces,
                                                    LinesByLight& linesByLight) const {
    using L = OccultationLineLight;
    const Place sun(NaifIdBody(10));
    for (const DateStampLine& piece : pieces) {
        // One run per light, indexed by the light's number.
        EclipsePolyline runs[3];
        const auto close = [&](L light, const std::optional<Position>& closing) {
            flushLineIfNotEmpty(kind, linesByLight, light, runs[static_cast<int>(light)], closing);
        };
        for (const auto& [date, p] : piece) {
            // A point without a defined position has no defined Sun elevation: the position of the Sun
            // cannot be asked for there (it would fail), and the point is in the daylight.
            SunAzimuthElevation azEl(0.0, std::numeric_limits<double>::quiet_NaN());
            if (!std::isnan(p.lon()) && !std::isnan(p.lat())) {
                const Observer observer(internal::placeAt(p), Frame(LocalCelestiodeticENU{}));
                search.engine.getPos(date, sun, observer, search.appliedModel, azEl);
            }
            const L light = findSkyBrightness(azEl);
            // The point ends the runs of the other lights, night first, and joins its own.
            for (L other : {L::Night, L::Twilight, L::Daylight})
                if (other != light)
                    close(other, p);
            runs[static_cast<int>(light)].push_back(p);
        }
        // The piece has no further point, so the open run ends as it is. Flushing here also keeps
        // runs from joining two separate pieces.
        for (L light : {L::Night, L::Twilight, L::Daylight})
            close(light, std::nullopt);
    }
}

// Walks the kinds of the table rather than the keys of the result; a kind without pieces is
// skipped.
void OccultationLineSearch::computeVisibilityLimits(const EclipseDateStampLines& dateStampLines,
                                                    LinesByLight& linesByLight) const {
    for (const auto& [kind, occultationKind] : translateType) {
        const auto found = dateStampLines.dateStampLines.find({getShadowType(occultationKind), kind});
        if (found != dateStampLines.dateStampLines.end())
            computeVisibilityLimits(occultationKind, found->second, linesByLight);
    }
}

// The runs by light are added beside the uncut lines, which are copied with their kinds renamed.
// The paths are moved out last, when nothing else needs the dated result.
OccultationLines OccultationLineSearch::computeLines() {
    EclipseDateStampLines dsl = computeDateStampLines();
    OccultationLines out;
    computeVisibilityLimits(dsl, out.linesByLight);
    for (const auto& [key, polylines] : dsl.lines)
        out.lines.emplace(OccultationLineKey(std::get<0>(key), translateType.at(std::get<1>(key))),
                          polylines);
    out.paths = std::move(dsl.paths);
    return out;
}

std::map<std::tuple<EclipseShadow, OccultationLineType>, std::list<EclipsePolyline>>
OccultationLineSearch::computeSplitShadowOutline(JulianDay<TT> date) const {
    // The qualified name reaches the version of the base class; a plain call would find this
    // method again and recurse.
    auto split = EclipseLineSearch<OccultationSearch>::computeSplitShadowOutline(date);
    std::map<std::tuple<EclipseShadow, OccultationLineType>, std::list<EclipsePolyline>> out;
    for (auto& [key, pieces] : split)
        out.emplace(std::make_tuple(std::get<0>(key), translateType.at(std::get<1>(key))), std::move(pieces));
    return out;
}

OccultationLineSearch
createInstanceOccultationLineSearch(Orvel& engine, Place occulted, Place occulting,
                                    const Occultation<JulianDay<TT>, OccultationEventData>& occultation,
                                    ScalarQuantity<double, Radian> stepLine,
                                    CelestiodeticFrameProperty ellipsoid, const Frame& frame,
                                    const AppliedModel& models) {
    // The Moon (301) is replaced by the centre that the occultation model prescribes, before the
    // search is built, so that the search works with one place throughout. Other bodies, and
    // places that are not a NAIF body, pass unchanged.
    const auto* body = std::get_if<NaifIdBody>(&occulting.value);
    if (body && body->id == 301)
        occulting = models.getSafeOccultation().getCenterOfMoon();
    return OccultationLineSearch(engine, occulted, occulting, occultation, stepLine, ellipsoid, frame,
                                 models);
}

} // namespace orvel

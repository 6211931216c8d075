// Codes of the satellite-planet phenomena, their ordering and the removal of
// the eclipse and occultation events that the observer cannot see.
#include "orvel/phenomena/SatellitePhenomena.h"

#include <algorithm>
#include <stdexcept>

namespace orvel {

// The table is indexed by the enum's numeric value, so its order and the bound of 8 must follow
// the enum: value 3 gives "OCR" and 4 gives "TRI". A value outside 0 to 7 gives an empty string
// instead of a read past the table.
const char* satPlanetPhenomenaCode(SatPlanetPhenomenaType type) {
    static const char* const codes[] = {"ECD", "ECR", "OCD", "OCR", "TRI", "TRE", "SHI", "SHE"};
    const auto i = static_cast<std::int32_t>(type);
    return (i >= 0 && i < 8) ? codes[i] : "";
}

// Date decides first, then the satellite's number, then the type, so that events of the same date
// get a fixed order although std::sort is not stable.
void SearchPhenomenaPredictionSat::sortResult() {
    std::sort(results.begin(), results.end(), [](const SatPlanetPhenomena& a, const SatPlanetPhenomena& b) {
        if (a.greatest.date < b.greatest.date)
            return true;
        if (b.greatest.date < a.greatest.date)
            return false;
        if (a.satellite != b.satellite)
            return static_cast<std::int32_t>(a.satellite) < static_cast<std::int32_t>(b.satellite);
        return a.type < b.type;
    });
}

// Walks the events in date order with the bits h and the cause c that now hides the satellite. A
// disappearance stays only if nothing hid the satellite before it, and a reappearance only if
// nothing hides it afterwards. For OCD, ECD, OCR, ECR, h goes 1, 3, 2, 0, and only OCD and ECR are
// kept. One h and one c serve the whole list, whatever satellite each event names.
void SearchPhenomenaPredictionSat::RemoveInvisiblePhenomenaPrediction() {
    if (results.empty())
        return;
    sortResult();
    using T = SatPlanetPhenomenaType;
    constexpr int kHidden = 1;   // behind the planet
    constexpr int kInShadow = 2; // in the planet's shadow
    enum class Cause { None, Eclipse, Occultation };

    const auto isEclipse = [](T k) { return k == T::EclipseDisappearance || k == T::EclipseReappearance; };
    const auto isOccultation = [](T k) {
        return k == T::OccultationDisappearance || k == T::OccultationReappearance;
    };
    const auto firstE = std::find_if(results.begin(), results.end(),
                                     [&](const SatPlanetPhenomena& d) { return isEclipse(d.type); });
    const auto firstC = std::find_if(results.begin(), results.end(),
                                     [&](const SatPlanetPhenomena& d) { return isOccultation(d.type); });
    // The list may begin with the satellite already out of sight. If the first event of a pair is
    // a reappearance, its disappearance came before the list, so its bit is set at the start; with
    // both bits set, the cause that ends first is taken.
    int h = 0;
    if (firstE != results.end() && firstE->type == T::EclipseReappearance)
        h |= kInShadow;
    if (firstC != results.end() && firstC->type == T::OccultationReappearance)
        h |= kHidden;
    Cause c = Cause::None;
    if (h == kInShadow)
        c = Cause::Eclipse;
    else if (h == kHidden)
        c = Cause::Occultation;
    else if (h == (kHidden | kInShadow))
        c = firstE < firstC ? Cause::Eclipse : Cause::Occultation;

    std::vector<SatPlanetPhenomena> kept;
    kept.reserve(results.size());
    for (SatPlanetPhenomena& d : results) {
        const T k = d.type;
        // Transits and shadow transits are seen or not by their own geometry:
        // a satellite hidden behind the planet can still cast its shadow on
        // the disk. They are kept and change nothing.
        if (static_cast<std::int32_t>(k) > 3) {
            kept.push_back(std::move(d));
            continue;
        }
        bool keep = false;
        switch (c) {
        case Cause::None:
            keep = true;
            if (k == T::EclipseDisappearance) {
                c = Cause::Eclipse;
                h = kInShadow;
            } else if (k == T::OccultationDisappearance) {
                c = Cause::Occultation;
                h = kHidden;
            }
            break;
        case Cause::Occultation:
            if (k == T::EclipseDisappearance) {
                h |= kInShadow;
            } else if (k == T::EclipseReappearance) {
                h &= ~kInShadow;
            } else if (k == T::OccultationReappearance) {
                // Coming out from behind the planet while still in shadow shows nothing: the event
                // is dropped and the eclipse becomes the cause, so that its reappearance can be
                // kept later.
                if (h & kInShadow) {
                    h = kInShadow;
                    c = Cause::Eclipse;
                } else {
                    keep = true;
                    h = 0;
                    c = Cause::None;
                }
            } else {
                // Reached by a second occultation disappearance with no reappearance between the
                // two.
                throw std::logic_error(
                    "Internal Error : RemoveInvisiblePhenomenaPrediction - invalid phenomena with OC status");
            }
            break;
        case Cause::Eclipse:
            if (k == T::OccultationDisappearance) {
                h |= kHidden;
            } else if (k == T::OccultationReappearance) {
                h &= ~kHidden;
            } else if (k == T::EclipseReappearance) {
                // For ECD, OCD, ECR, OCR, h is 3 before ECR and 1 after it: ECR is dropped, the
                // cause passes to the occultation, and OCR is kept.
                h &= ~kInShadow;
                if (h == 0) {
                    keep = true;
                    c = Cause::None;
                } else {
                    c = Cause::Occultation;
                }
            } else {
                throw std::logic_error(
                    "Internal Error : RemoveInvisiblePhenomenaPrediction - invalid phenomena with EC status");
            }
            break;
        }
        if (keep)
            kept.push_back(std::move(d));
    }
    results = std::move(kept);
}

} // namespace orvel

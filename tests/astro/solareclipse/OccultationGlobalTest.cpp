// The occultations of eta Psc by the Moon over the whole Earth: the Moon's
// limb on the star where each disappearance is seen.
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "LunarEclipseTestUtils.h"
#include "orvel/astro/solareclipse/OccultationSearch.h"
#include "orvel/coordinates/Frame.h"
#include "orvel/coordinates/Pos.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/stars/StarPosData.h"

namespace orvel::test {
namespace {

using Rad = ScalarQuantity<double, Radian>;
using Sec = ScalarQuantity<double, Second>;
using E = EclipseEvent;
constexpr double kArcsec = 4.84813681109536e-6;

/// eta Psc (HIP 7097) from hip2.dat: position (rad) and proper motion (mas/yr) at 1991.25, parallax 9.33
/// mas, Hp 3.7914.
StarPosData etaPsc() {
    const double mas = kArcsec / 1000.0;
    StarPosData star;
    star.ra = Rad(0.3991708965);
    star.dec = Rad(0.2678352776);
    star.pmRACosDec = Rad(27.14 * mas);
    star.pmDec = Rad(-2.64 * mas);
    star.parallax = Rad(9.33 * mas);
    star.magnitude = 3.7914;
    star.epoch = 1991.25;
    return star;
}

class OccultationGlobalTest : public LunarEclipseSuite {};

// Where the disappearance of eta Psc is seen (P1 on the Earth's outline), the Moon's limb is on the star:
// within 0.05" for astrometric places, the geometry of the elements (about 0.1 s of the Moon's motion;
// 0.01" is reached), and within 0.12" for apparent ones, which take the Moon's apparent radius as
// asin(R / d) while aberration scales the apparent disc and the distance of its centre alike, by up to
// 1e-4 of the 0.26 deg between centre and star. Over 2008 the star passes the contact from both sides of
// the Moon's motion and with the Earth's velocity in every direction: elements that took the Moon's
// aberration from the Earth's centre missed the star there by up to 0.55", with a sign changing in the
// year.
TEST_F(OccultationGlobalTest, MoonsLimbOnTheStarAtTheOutline) {
    const Place star(etaPsc()), moon(NaifIdBody(301));
    const AppliedModel models = fullModels(*engine, {"Occultation-VEXA2021-CenterOfMass"});
    const auto found = engine->getOccultation(ttFromJd(2454466.5), ttFromJd(2454831.5), star, moon,
                                              engine->getCelestiodeticFrameProperty(NaifIdBody(399)),
                                              engine->getOccultationDefaultInitialStep(star, moon), Sec(0.01),
                                              Frame(TrueOfDate{}), models);
    ASSERT_EQ(found.size(), 13u);
    for (const auto& o : found) {
        const auto& [date, data] = o.events.at(E::P1);
        Place site;
        site.value = std::get<Pos::Celestiodetic>(Pos(data.location).coordinates);
        const Observer observer(site, Frame(TrueOfDate{}));
        const std::string label = std::to_string(date.date1() + date.date2());
        for (const auto& [m, tolerance_arcsec] :
             {std::pair{models.selectAstrometricModels(), 0.05}, {models.selectAirlessModels(), 0.12}}) {
            const double gap = engine->getElongation(date, star, moon, observer, m).data() -
                               engine->getAppAngularRadius(date, moon, observer, Axis::Equatorial, m).data();
            EXPECT_NEAR(gap / kArcsec, 0.0, tolerance_arcsec) << label;
        }
    }
}

} // namespace
} // namespace orvel::test

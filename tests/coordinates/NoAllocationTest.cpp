// The success paths of the Pos conversions allocate nothing: positions are
// converted once per table row and column, on many threads at once. The
// global allocation functions of this test executable count their calls
// while a probe is active.

#include "PosTestUtil.h"
#include "units/AllocationCounter.h"

namespace orvel {
namespace {

using namespace orvel::test;

TEST(PosNoAllocation, ConversionSuccessPaths) {
    const CelestiodeticFrameProperty wgs84{ScalarQuantity<double, Km>(6378.137), 0.0033528106647474805,
                                           "WGS84", 399};
    const Pos cart = cartesian(1e8, -2e7, 3e6, UnitSignedDistance(Km()), BodyFixed{});
    const Pos lonLat(Pos::LonLat(deg(123.4), deg(-5.6)), BodyFixed{});
    const Pos lonLatDist(Pos::LonLatDist(deg(10), deg(20), au(1.5)), GCRF{});
    const Pos azEl(Pos::AzEl(Angle(ScalarQuantity<AngleXMSRaw, DMS360>(AngleXMSRaw(12, 3, 4.5))), deg(30)),
                   LocalCelestiodeticENU{});
    const Pos geo(Pos::Celestiodetic(
        PosCelestiodeticRaw<UnitAngle, UnitAngle, UnitSignedDistance>(deg(2.35), deg(48.85), km(0.035)),
        wgs84));
    const Pos plane(Pos::PlaneCartesian(arcsec(3), arcsec(4)), GCRF{});
    const Pos polar(Pos::PlaneDistAz(arcsec(5), deg(30)), GCRF{});
    using U = Unit::Id;
    long n = allocationsOf([&] {
        Pos r;
        r = cart.convertToAzEl({U::DMS360, U::DMS180});
        r = cart.convertToAzEl({U::Deg360, U::Deg});
        r = lonLat.convertToAzEl({U::HMS24, U::Rad});
        r = azEl.convertToAzEl({U::Deg, U::DM180});
        r = cart.convertToLonLat({U::HMS24, U::DMS180});
        r = cart.convertToLonLatDist({U::Rad, U::Rad, U::AU});
        r = lonLatDist.convertToCartesian(U::TenMm);
        r = lonLat.convertToCartesian(U::AU);
        r = cart.convertToCartesian(U::Km);
        r = lonLat.convertToHaDec({U::HMS, U::DMS180});
        r = geo.convertToCelestiodetic({U::DMS360, U::DMS180, U::Km});
        r = geo.convertToLonLat({U::Deg, U::Deg});
        r = plane.convertToPlaneDistAz({U::Arcsec, U::Deg360});
        r = polar.convertToPlaneCartesian(U::Arcmin);
        PosCartesian<Km> k;
        cart.getConvertTo(k);
        PosDirLonLat<double, DegreeRaw<7>, DegreeRaw<7>, SpecializePosLonLat> d;
        lonLat.getConvertTo(d);
        (void)lonLatDist.getLonLatDistRadianKm();
        (void)cart.getCartesianKm();
        (void)r.isFinite();
    });
    EXPECT_EQ(n, 0) << "heap allocations on the success paths";
    // The probe does see allocations: a failure builds its message on the heap.
    n = allocationsOf([&] {
        try {
            (void)plane.convertToLonLat({U::Deg, U::Deg});
        } catch (const std::runtime_error&) {
        }
    });
    EXPECT_GT(n, 0);
}

} // namespace
} // namespace orvel

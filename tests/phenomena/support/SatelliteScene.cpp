/*
 * Builds a synthetic planetary system on disk and configures an engine on it, so that tests can
 * compare the engine's answers with closed-form geometry. The constructor derives each satellite's
 * period, samples the same circle formula that tests use for expected values, fits it with
 * Chebyshev series, and writes an SPK and a text kernel before the engine loads both. The model
 * bundles therefore depend on a finished constructor. The root finders at the end are independent
 * of the scene and work on plain functions of one variable.
 */
#include "phenomena/support/SatelliteScene.h"

#include <cmath>
#include <sstream>

#include "orvel/config/ConfigReader.h"

namespace orvel::test {

namespace {

constexpr double kDay = 86400.0;
constexpr double kJ2000 = 2451545.0;
constexpr double kPi = 3.14159265358979323846;

/// A segment of one record holding a constant point.
ephemtest::DafSegment fixedSegment(int target, int centre, const Vec3& p, double start_s, double end_s) {
    // With one coefficient per component only the constant term T0 = 1 remains, so the position is
    // p throughout the segment.
    ephemtest::DafSegment s;
    s.target = target;
    s.centre = centre;
    s.startSec = start_s;
    s.endSec = end_s;
    s.array = ephemtest::chebyshevArray(start_s, end_s - start_s, 1, 1, 3,
                                        [p](int, int k, int) { return p[static_cast<std::size_t>(k)]; });
    return s;
}

/// Chebyshev coefficients of f on [-1, 1] from its values at the n nodes of
/// the first kind (interpolation: exact for polynomials of degree < n).
std::vector<double> chebyshevFit(const std::function<double(double)>& f, int n) {
    std::vector<double> values(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        values[static_cast<std::size_t>(k)] = f(std::cos(kPi * (k + 0.5) / n));
    // Discrete orthogonality of the cosines gives each coefficient as a weighted sum, with half
    // the weight for j = 0. For f = 3 + 2x and n = 2 the nodes are ±0.7071 and the values 4.414
    // and 1.586, giving c0 = 6 / 2 = 3 and c1 = 2 * 2 / 2 = 2.
    std::vector<double> c(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        double sum = 0.0;
        for (int k = 0; k < n; ++k)
            sum += values[static_cast<std::size_t>(k)] * std::cos(kPi * j * (k + 0.5) / n);
        c[static_cast<std::size_t>(j)] = (j == 0 ? 1.0 : 2.0) * sum / n;
    }
    return c;
}

std::string kernelText(const SatelliteSceneSpec& spec) {
    std::ostringstream out;
    // Seventeen significant digits let a double survive the trip through text unchanged, so the
    // kernel's constants equal those of the spec.
    out.precision(17);
    const double a = spec.equatorialRadius_km;
    const double c = a * (1.0 - spec.flattening);
    out << "Constants of the synthetic planetary system of the satellite tests.\n\n\\begindata\n\n";
    out << "CLIGHT = " << SatelliteScene::kClight << "\n";
    out << "BODY10_GM = 132712440041.93938\n";
    out << "BODY10_RADII = ( 696000.0 696000.0 696000.0 )\n";
    out << "BODY5_GM = " << spec.gmSystem_km3s2 << "\n";
    out << "BODY599_RADII = ( " << a << " " << a << " " << c << " )\n";
    // A 10-hour rotation.
    out << "BODY599_POLE_RA = ( " << spec.poleRa_deg << " 0.0 0.0 )\n";
    out << "BODY599_POLE_DEC = ( " << spec.poleDec_deg << " 0.0 0.0 )\n";
    out << "BODY599_PM = ( 284.95 870.536 0.0 )\n";
    for (const CircularSatellite& s : spec.satellites) {
        // Such a satellite still gets its orbit in the SPK; only its physical constants are left
        // out here.
        if (!s.constants)
            continue;
        const std::string b = "BODY" + std::to_string(s.id);
        out << b << "_RADII = ( " << s.satelliteRadius_km << " " << s.satelliteRadius_km << " "
            << s.satelliteRadius_km << " )\n";
        out << b << "_ALBEDO = " << s.albedo << "\n";
        out << b << "_MAG_H = " << s.magnitudeH << "\n";
    }
    out << "\n\\begintext\n";
    return out.str();
}

} // namespace

// Each initialiser stops at magnitudeH, so constants stays true and period_s stays 0 until a scene
// fills it in its own copy.
std::vector<CircularSatellite> galileanLikeSatellites() {
    std::vector<CircularSatellite> s(4);
    s[0] = {501, 421700.0, 0.3, 1821.5, 0.63, -1.68};
    s[1] = {502, 671034.0, 2.1, 1560.8, 0.67, -1.41};
    s[2] = {503, 1070412.0, 4.0, 2631.2, 0.43, -2.09};
    s[3] = {504, 1882709.0, 5.5, 2410.3, 0.17, -1.05};
    return s;
}

SatelliteScene::SatelliteScene(SatelliteSceneSpec spec, const std::vector<std::string>& extraFiles)
    : spec_(std::move(spec)) {
    // This must come before the fit below, because satelliteFromPlanet divides by period_s. For r
    // = 421700 km and the default GM it gives about 152850 s, or 1.77 days.
    for (CircularSatellite& s : spec_.satellites)
        s.period_s = 2.0 * kPi * std::sqrt(s.radius_km * s.radius_km * s.radius_km / spec_.gmSystem_km3s2);

    // Segment times are TDB seconds from J2000: the default epoch gives 8455.5 * 86400 =
    // 730555200.
    const double start_s = (spec_.epochJd - kJ2000) * kDay;
    // Rounding up covers the whole span with records of equal length. The default 40 / 0.25 gives
    // 160; 1.1 days would give 5 records and an end at 1.25 days.
    const int records = static_cast<int>(std::ceil(spec_.days / spec_.recordDays));
    const double intlen_s = spec_.recordDays * kDay;
    const double end_s = start_s + records * intlen_s;

    ephemtest::DafSpec daf;
    // Without these three segments, bodies 10, 5 and 399 have to come from extraFiles, since the
    // segments below are only relative to 5.
    if (spec_.fixedBodies) {
        daf.segments.push_back(fixedSegment(10, 0, spec_.sun_km, start_s, end_s));
        daf.segments.push_back(fixedSegment(5, 0, spec_.planet_km, start_s, end_s));
        daf.segments.push_back(fixedSegment(399, 0, spec_.earth_km, start_s, end_s));
    }
    daf.segments.push_back(fixedSegment(599, 5, {0.0, 0.0, 0.0}, start_s, end_s));
    for (std::size_t i = 0; i < spec_.satellites.size(); ++i) {
        // Coefficients of every record and component, fitted once.
        std::vector<std::vector<double>> coef(static_cast<std::size_t>(records) * 3);
        for (int r = 0; r < records; ++r) {
            // x in [-1, 1] runs from the start to the end of record r: for r = 0 and 0.25-day
            // records, the middle is epoch + 0.125 and x = -1 falls on the epoch.
            const double mid_jd = spec_.epochJd + (r + 0.5) * spec_.recordDays;
            for (int k = 0; k < 3; ++k)
                coef[static_cast<std::size_t>(r * 3 + k)] = chebyshevFit(
                    [&](double x) {
                        return satelliteFromPlanet(
                            i, mid_jd + x * 0.5 * spec_.recordDays)[static_cast<std::size_t>(k)];
                    },
                    spec_.coefficients);
        }
        ephemtest::DafSegment s;
        s.target = spec_.satellites[i].id;
        s.centre = 5;
        s.startSec = start_s;
        s.endSec = end_s;
        s.array = ephemtest::chebyshevArray(
            start_s, intlen_s, records, spec_.coefficients, 3, [&coef](int r, int k, int j) {
                return coef[static_cast<std::size_t>(r * 3 + k)][static_cast<std::size_t>(j)];
            });
        daf.segments.push_back(std::move(s));
    }
    // The object's address keeps apart the files of scenes that are alive together in one process.
    const std::string tag = std::to_string(reinterpret_cast<std::uintptr_t>(this));
    spk_ = std::make_unique<ephemtest::TempFile>("satellite-scene-" + tag + ".bsp", ephemtest::writeDaf(daf));
    kernel_ = std::make_unique<ephemtest::TempFile>("satellite-scene-" + tag + ".tpc", kernelText(spec_));

    std::string files;
    // Each extra path brings its own trailing comma, and the scene's two files close the list, so
    // the JSON stays valid with no extra files.
    for (const std::string& f : extraFiles)
        files += "\"" + f + "\",";
    files += "\"" + spk_->path() + "\",\"" + kernel_->path() + "\"";
    engine_ = std::make_unique<Orvel>();
    std::istringstream config(R"({"use": "2022.0",
            "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.184},
            "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
                              files + "]}}}");
    ConfigReader reader;
    config >> reader;
    engine_->loadConfig(reader);
}

// Members are destroyed in reverse order of declaration, so the engine goes before the two
// TempFile objects whose paths it was given.
SatelliteScene::~SatelliteScene() = default;

Vec3 SatelliteScene::satelliteFromPlanet(std::size_t index, double tdbJd) const {
    const CircularSatellite& s = spec_.satellites.at(index);
    const double u = s.phase_rad + 2.0 * kPi * (tdbJd - spec_.epochJd) * kDay / s.period_s;
    // More than a shortcut: with ra = 0 the general formula below would take e1 = (0, 1, 0) and
    // count u from the y axis instead of x. The right ascension is ignored here.
    if (spec_.poleDec_deg == 90.0)
        return {s.radius_km * std::cos(u), s.radius_km * std::sin(u), 0.0};
    const double ra = spec_.poleRa_deg * kPi / 180.0;
    const double dec = spec_.poleDec_deg * kPi / 180.0;
    // e1 is a unit vector perpendicular to the pole and lies in the BCRF equator. The z component
    // of e2 is cos(dec), positive for an inclined pole, so motion at u = 0 is northward, as an
    // ascending node requires.
    const Vec3 pole{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
    const Vec3 e1{-std::sin(ra), std::cos(ra), 0.0};
    const Vec3 e2 = cross(pole, e1);
    return add(scale(e1, s.radius_km * std::cos(u)), scale(e2, s.radius_km * std::sin(u)));
}

namespace {
// The caller's names stay ahead of the shared service models, which are appended to the by-value
// copy.
AppliedModel sceneModels(const Orvel& engine, std::vector<std::string> names) {
    for (const char* name : {"TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Collection",
                             "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA",
                             "Magnitude-Calcephprovider", "SubObserverPoint-Center", "SubSolarPoint-Center"})
        names.push_back(name);
    std::vector<Model> models;
    for (const std::string& name : names)
        models.push_back(engine.getModel(name));
    return AppliedModel(models);
}
} // namespace

AppliedModel SatelliteScene::lightTimeModels() const {
    return sceneModels(*engine_, {"Aberration-LightTime-Newton"});
}

// No aberration model is added, which is the only difference from lightTimeModels.
AppliedModel SatelliteScene::geometricModels() const {
    return sceneModels(*engine_, {});
}

// The sign at a always matches fa, so the root stays between a and b; a zero counts as positive. A
// bracket of 0.1 takes 27 halvings. Near Julian day 2460000 doubles lie about 4.7e-10 apart, so
// the 1e-9 width can still be reached, and the cap of 200 bounds the loop in any case.
double bisectRoot(const std::function<double(double)>& f, double a, double b) {
    double fa = f(a);
    for (int i = 0; i < 200 && b - a > 1e-9; ++i) {
        const double m = 0.5 * (a + b);
        const double fm = f(m);
        if ((fm < 0) == (fa < 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return 0.5 * (a + b);
}

// The step must be positive and shorter than the gap between neighbouring roots: two roots inside
// one step leave the sign unchanged and go unseen. A finite jump across zero, such as an angle
// wrapping, is reported like a root.
std::vector<double> scanRoots(const std::function<double(double)>& f, double a, double b, double step) {
    std::vector<double> roots;
    double t = a;
    double ft = f(t);
    while (t < b) {
        // Clipping the last step keeps f from being evaluated beyond b.
        const double u = std::min(t + step, b);
        const double fu = f(u);
        // Steps with a NaN or infinite end are skipped. Since zero counts as positive, a crossing
        // that lands exactly on a grid point is reported once: values -1, 0, 1 change sign in the
        // first step only.
        if (std::isfinite(ft) && std::isfinite(fu) && (ft < 0) != (fu < 0))
            roots.push_back(bisectRoot(f, t, u));
        t = u;
        ft = fu;
    }
    return roots;
}

} // namespace orvel::test

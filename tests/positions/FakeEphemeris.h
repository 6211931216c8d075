/*
 * Answers position and velocity queries from straight-line motions that a test can work out by
 * hand. The test installs the provider with installFake and fills the bodies map through the
 * pointer it gets back. A position is the difference of two barycentric positions from at(), both
 * taken at the requested date, so no light time enters here. Position requests are also logged in
 * calls, which callsFor counts by target.
 */
#pragma once
// A recording ephemeris of bodies in uniform straight motion: each body has a
// barycentric position at the epoch kEpoch (TDB) and a constant velocity.
// Every getPos call is recorded with its date and bodies.

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/engine/Orvel.h"

namespace orvel::test {

constexpr double kEpochDay = 2451545.0;
constexpr double kC = 299792.458; // km/s

class FakeEphemeris : public PosEphProvider {
public:
    struct Call {
        JulianDayRaw date;
        int target;
        int observer;
    };
    struct Motion {
        VectorND<double, 3> p_km;
        VectorND<double, 3> v_kmps;
    };

    // Body 0 is present from the start; another body must be added before it is queried, as
    // bodies.at throws std::out_of_range for an unknown id.
    std::map<int, Motion> bodies{{0, {}}};
    double gm_sun = 1.32712440018e11;
    mutable std::vector<Call> calls;

    VectorND<double, 3> at(int body, JulianDayRaw t) const {
        const Motion& m = bodies.at(body);
        // The epoch is subtracted from the large day part first, so the small fraction keeps its
        // digits: {2451546.0, 0.25} gives 1.25 days, 108000 s.
        const double dt_s = ((t[0] - kEpochDay) + t[1]) * 86400.0;
        return m.p_km + VectorND<double, 3>(m.v_kmps[0] * dt_s, m.v_kmps[1] * dt_s, m.v_kmps[2] * dt_s);
    }
    int callsFor(int target) const {
        int n = 0;
        for (const Call& c : calls)
            n += c.target == target;
        return n;
    }

    PosCartesian<Km> getPos(JulianDay<TDB> date, NaifIdBody target, NaifIdBody observerBody,
                            const Frame& frame, Km) override {
        if (!(frame == Frame(BCRF{})))
            throw std::runtime_error("Observer must be in the BCRF");
        // Logged before the lookup, so a request for an unknown body still counts, while one in a
        // wrong frame does not.
        calls.push_back({date.data(), target.id, observerBody.id});
        return PosCartesian<Km>(at(target.id, date.data()) - at(observerBody.id, date.data()));
    }
    PosCartesian<Km> getVel(JulianDay<TDB>, NaifIdBody target, NaifIdBody observerBody, const Frame& frame,
                            Km, Second) override {
        if (!(frame == Frame(BCRF{})))
            throw std::runtime_error("Observer must be in the BCRF");
        return PosCartesian<Km>(bodies.at(target.id).v_kmps - bodies.at(observerBody.id).v_kmps);
    }
    void loadConfig(ConfigReader&) override {}
    void saveConfig(ConfigWriter&) const override {}
    double getSpeedOfLight() override { return kC; }
    double getBodyGM(const NaifIdBody& body) override {
        if (body.id != 10)
            throw std::runtime_error("no GM");
        return gm_sun;
    }
    ScalarQuantity<double, Km> getBodyRadius(const NaifIdBody&, Axis) override {
        return ScalarQuantity<double, Km>(696000.0);
    }
    ScalarQuantity<double, Second> getTTmTDB(JulianDay<TDB>) override {
        return ScalarQuantity<double, Second>(0.0);
    }
};

/// An engine whose only provider is `fake`.
inline std::shared_ptr<FakeEphemeris> installFake(Orvel& engine) {
    // The engine and the caller share this object, so bodies added later are seen by the engine.
    auto fake = std::make_shared<FakeEphemeris>();
    engine.dataManager.providers.emplace_back("fake", fake);
    return fake;
}

} // namespace orvel::test

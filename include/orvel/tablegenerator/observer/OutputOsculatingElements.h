#pragma once
// "OsculatingElements": the heliocentric osculating elements of the target
// body at every row date, in EclipticJ2000, in one of three column layouts
// chosen by "elements":
//   "aeioOM"  a, e, i, omega, Omega, M (defaults "Km", "Scalar", "Deg180",
//             "Deg360", "Deg360", "Deg"; M only in "Rad" or "Deg", which stay
//             valid for hyperbolic and parabolic orbits);
//   "toOiea"  T, omega, Omega, i, e, a (defaults "Iso8601", "Deg360",
//             "Deg360", "Deg180", "Scalar", "Km");
//   "toOieq"  T, omega, Omega, i, e, q = a (1 - e) (the same defaults).
// Each layout has column names saying what its columns hold. The observer
// must be at the Sun in EclipticJ2000 and the target a body other than the
// Sun. The structured form writes one record per date under
// "osculatingElements" / "data" with every element, the mean motion, the
// period and the apsidal distances (null where they do not exist).
//
// Throws (std::runtime_error): loadConfig, "The order of the elements of the
// osculating elements is not supported. The accepted order are :[ 'aeioOM',
// 'toOiea', 'toOieq' ]" and the reader's missing-key error; computing,
// "Osculating elements must be computed in the frame 'EclipticJ2000'",
// "Osculating elements must have an observer located at the center of Sun
// (10)", "Osculating elements must have a target different from the Sun
// (10)" (checked in this order), "Mean anomaly unit should be 'Rad' or
// 'Deg', otherwise the hyperbolic or parabolic cases will be invalid.", and
// the errors of the elements, of the units and of the date column. Computing
// before loadConfig: std::logic_error.

#include "orvel/tablegenerator/OutputBase.h"
#include "orvel/tablegenerator/observer/OsculatingElements.h"

#include <functional>
#include <map>
#include <string>

namespace orvel::tablegenerator {

class OutputOsculatingElements : public OutputObserver {
public:
    using Writer = std::function<void(const OutputOsculatingElements*, Orvel&, const OutputDates&, NaifIdBody,
                                      Frame, const AppliedModel&, VectorResultComputation&)>;
    enum class TypeX { SemiMajorAxis = 0, PeriapsisDistance = 1 };

    OutputOsculatingElements();
    ~OutputOsculatingElements() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    void generateobsStructured(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                               NaifIdBody target, const Observer& observer, const AppliedModel& models,
                               StructuredWriter& writer) const override;
    using OutputBase::generateobsStructured;
    using OutputBase::vcomputeobs;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    static const std::map<std::string, Writer>& availableOrders();
    static void writeData_aeioOM(const OutputOsculatingElements* self, Orvel& engine,
                                 const OutputDates& dates, NaifIdBody target, Frame frame,
                                 const AppliedModel& models, VectorResultComputation& result);
    static void writeData_toOiea(const OutputOsculatingElements* self, Orvel& engine,
                                 const OutputDates& dates, NaifIdBody target, Frame frame,
                                 const AppliedModel& models, VectorResultComputation& result);
    static void writeData_toOieq(const OutputOsculatingElements* self, Orvel& engine,
                                 const OutputDates& dates, NaifIdBody target, Frame frame,
                                 const AppliedModel& models, VectorResultComputation& result);
    void writeData_toOieX(Orvel& engine, const std::vector<KepEltAEIOOT>& elements, TypeX type,
                          const AppliedModel& models, VectorResultComputation& result) const;

    const std::string& getOrder() const noexcept { return order; }

private:
    std::string order;
    const Writer* writer = nullptr;
};

} // namespace orvel::tablegenerator

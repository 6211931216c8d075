/*
 * Lists the dates at which a target is in opposition or in quadrature with the reference body held
 * by the output. Both outputs search the span through withSearches, get back plain dates with no
 * kind or value attached, and leave fileBareDates to build the rows from the target and a fixed
 * label.
 */
#include "orvel/tablegenerator/phenomena/OutputOpposition.h"

#include "orvel/tablegenerator/phenomena/EventTable.h"

namespace orvel::tablegenerator {

OutputOpposition::OutputOpposition()
    : OutputReference({"YMDhms", "Integer", "String"}, {}, {"Date", "Body", "Phenomena"}) {
    formatGroups = {1, 1, 1};
}

OutputOpposition::~OutputOpposition() = default;

void OutputOpposition::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                   NaifIdBody target, const Observer& observer, const AppliedModel& models,
                                   VectorResultComputation& result) const {
    // The target goes before the reference; both have the same type, so swapping them would still
    // compile.
    const auto found = withSearches(engine, [&](PhenomenaSearches& searches) {
        return searches.opposition(std::get<0>(span), std::get<1>(span), target, reference, observer,
                                   getAccuracy(0), models);
    });
    fileBareDates(*this, found, "Opposition", dates, target, models, result);
}

OutputQuadrature::OutputQuadrature()
    : OutputReference({"YMDhms", "Integer", "String"}, {}, {"Date", "Body", "Phenomena"}) {
    formatGroups = {1, 1, 1};
}

OutputQuadrature::~OutputQuadrature() = default;

void OutputQuadrature::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                   NaifIdBody target, const Observer& observer, const AppliedModel& models,
                                   VectorResultComputation& result) const {
    const auto found = withSearches(engine, [&](PhenomenaSearches& searches) {
        return searches.quadrature(std::get<0>(span), std::get<1>(span), target, reference, observer,
                                   getAccuracy(0), models);
    });
    // The label is the same for each row because the search returns dates alone, so the table does
    // not tell one quadrature from the next by side.
    fileBareDates(*this, found, "Quadrature", dates, target, models, result);
}

} // namespace orvel::tablegenerator

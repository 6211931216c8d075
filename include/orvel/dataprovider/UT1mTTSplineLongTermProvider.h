#pragma once
// UT1mTTSplineLongTermProvider: the data provider of the key
// "ut1mttsplinelongtermprovider". It holds a shared SplineEvaluator read from
// the long-term TT-UT1 file; the UT1-TT models share it.

#include <memory>

#include "orvel/dataprovider/SplineEvaluator.h"
#include "orvel/engine/DataProvider.h"

namespace orvel {

class UT1mTTSplineLongTermProvider : public DataProvider {
public:
    ~UT1mTTSplineLongTermProvider() override = default;

    /// The evaluator of the loaded file (shared; empty before loadConfig).
    virtual std::shared_ptr<const SplineEvaluator> getSplineEvaluator() const = 0;

protected:
    UT1mTTSplineLongTermProvider() = default;
};

} // namespace orvel

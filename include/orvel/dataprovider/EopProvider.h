#pragma once
// EopProvider: the data provider of the key "eopprovider". It holds a shared
// EopEvaluator built from its Earth-orientation files; the UT1-TT models
// share it.

#include <memory>

#include "orvel/dataprovider/EopEvaluator.h"
#include "orvel/engine/DataProvider.h"

namespace orvel {

class EopProvider : public DataProvider {
public:
    ~EopProvider() override = default;

    /// The evaluator of the loaded files (shared; empty before loadConfig).
    virtual std::shared_ptr<const EopEvaluator> getEopEvaluator() const = 0;

protected:
    EopProvider() = default;
};

} // namespace orvel

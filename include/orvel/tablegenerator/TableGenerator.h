#pragma once
// TableGenerator: the computation of one table from a request; its result type.

#include "orvel/tablegenerator/TableGeneratorResult.h"

namespace orvel {

class TableGenerator {
public:
    /// The computed table (TableGeneratorResult.h).
    using Result = TableGeneratorResult;
};

} // namespace orvel

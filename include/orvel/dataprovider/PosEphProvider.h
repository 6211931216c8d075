#pragma once
// PosEphProvider: the abstract ephemeris provider.
//
// Only the part that the time-scale models read is declared here: TT-TDB at
// the geocentre from the time ephemeris of the planetary files. The provider
// of positions, velocities, orientation angles and constants extends it.

#include "orvel/engine/DataProvider.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class PosEphProvider : public DataProvider {
public:
    ~PosEphProvider() override = default;

    /// TT-TDB in seconds at the TDB instant `date`, from the ephemeris files.
    /// Throws std::runtime_error "No calceph files provided" when no file is
    /// open, and the errors of the file reader.
    virtual ScalarQuantity<double, Second> getTTmTDB(JulianDay<TDB> date) = 0;

protected:
    PosEphProvider() = default;
};

} // namespace orvel

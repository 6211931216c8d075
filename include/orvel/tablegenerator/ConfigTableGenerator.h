#pragma once
// ConfigTableGenerator: one table request, as read from its JSON.
//
//   "defaultModels", "aliasModels"   the model lists (Models)
//   "setDate" or "startDate", "step", "countStep"/"endDate"   the dates (ConfigDate)
//   "outputFormat"                   the date column and row layout (OutputFormat)
//   "table"                          the target and the parts with their outputs (SingleTable)
// Read in that order. A copy shares the output objects with the request it
// was copied from. Writing gives back a text that reads as an equal request.
//
// Throws the errors of its members' readers; an error inside "table" comes
// out with "-> in array: table" appended.

#include "orvel/tablegenerator/ConfigDate.h"
#include "orvel/tablegenerator/ModelAliases.h"
#include "orvel/tablegenerator/OutputFormat.h"
#include "orvel/tablegenerator/SingleTable.h"

namespace orvel {

class ConfigReader;
class ConfigWriter;

class ConfigTableGenerator {
public:
    using Models = tablegenerator::Models;
    using ConfigDate = tablegenerator::ConfigDate;
    using SetDate = tablegenerator::SetDate;
    using RangeDate = tablegenerator::RangeDate;
    using StartDate = tablegenerator::StartDate;
    using Step = tablegenerator::Step;
    using OutputFormat = tablegenerator::OutputFormat;
    using SingleTable = tablegenerator::SingleTable;
    using PartTable = tablegenerator::PartTable;
    using Location = tablegenerator::Location;
    using CelestiodeticObserver = tablegenerator::CelestiodeticObserver;
    using ObsCodeObserver = tablegenerator::ObsCodeObserver;
    using FixedGeometricObserver = tablegenerator::FixedGeometricObserver;

    SingleTable table;
    Models models;
    OutputFormat outputFormat;
    ConfigDate dates;

    /// The models, the dates and "outputFormat".
    void loadConfigWithOutTable(ConfigReader& reader);
    void loadConfigWithOutTable(ConfigWriter& writer) const;
};

/// loadConfigWithOutTable, then "table" (mandatory) through a layered sub-reader.
ConfigReader& operator>>(ConfigReader& reader, ConfigTableGenerator& request);
ConfigWriter& operator<<(ConfigWriter& writer, const ConfigTableGenerator& request);

} // namespace orvel

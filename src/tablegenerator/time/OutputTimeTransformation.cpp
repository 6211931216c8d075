#include "orvel/tablegenerator/time/OutputTimeTransformation.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/tablegenerator/OutputDate.h"

namespace orvel::tablegenerator {

OutputTimeTransformation::OutputTimeTransformation() : OutputBase({"YMDhms"}, {}, {"Date"}) {
    formats = {getDefaultMapFormat().at("YMDhms")};
}

OutputTimeTransformation::~OutputTimeTransformation() = default;

void OutputTimeTransformation::vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                        const AppliedModel& models, VectorResultComputation& result) const {
    const OutputDate column(getDateFormat(0), outputTimescale);
    column.vcompute(engine, dates, span, models, result);
}

void OutputTimeTransformation::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                           const Place&, const Observer&, const AppliedModel& models,
                                           VectorResultComputation& result) const {
    vcompute(engine, dates, span, models, result);
}

void OutputTimeTransformation::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    // The output keeps the time scale of its dates: the row dates are read in it, and only written in
    // "outputTimescale". Putting "outputTimescale" in force would read the request's texts again in that
    // scale and so print the request's labels back unchanged.
    reader.get("outputTimescale", outputTimescale);
}

void OutputTimeTransformation::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    writer.set("outputTimescale", outputTimescale);
}

} // namespace orvel::tablegenerator

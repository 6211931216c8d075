// Feeds arbitrary bytes to the table request reader, then puts the request's
// defaults in force and expands the model aliases of the table and of every
// output. Any std::exception is a normal refusal; a crash, a hang, a sanitizer
// report, or a request whose written text does not read back is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/tablegenerator/ConfigTableGenerator.h"
#include "orvel/tablegenerator/GeneratorBase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvel;
    ConfigTableGenerator request;
    try {
        std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
        ConfigReader reader;
        in >> reader;
        reader >> request;
    } catch (const std::exception&) {
        return 0;
    }
    try {
        tablegenerator::GeneratorBase::setDefaultsForOutput(request);
        (void)tablegenerator::expandAppliedModels(request.models, std::nullopt);
        for (const auto& part : request.table.content)
            for (const auto& output : part.output)
                (void)tablegenerator::expandAppliedModels(request.models, output->getModelsInForce());
    } catch (const std::exception&) {
        // Self-referencing or oversized aliases, a valueless date variant: refused.
    }
    // What was read is written and read again.
    std::ostringstream text;
    try {
        ConfigWriter writer;
        writer << request;
        text << writer;
    } catch (const std::exception&) {
        return 0; // a location read without observer cannot be written
    }
    try {
        std::istringstream again(text.str());
        ConfigReader reader;
        again >> reader;
        ConfigTableGenerator back;
        reader >> back;
    } catch (const std::exception& error) {
        (void)error;
        std::abort();
    }
    return 0;
}

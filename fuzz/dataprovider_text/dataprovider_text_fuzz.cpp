// Feeds arbitrary bytes to the numeric text-file reader (every header and
// column mode), the EOP header, table-shape and date-order checks and the
// constellation-boundary reader.
// A library exception (std::exception) is a normal refusal; a crash, a
// sanitizer report, another exception, or columns of unequal lengths after a
// successful read are faults.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

#include "orvel/dataprovider/ConstellationBoundaryProvider.h"
#include "orvel/dataprovider/FileReader.h"
#include "orvel/dataprovider/FileReaderEOP.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int header : {-1, 0, 2, -3}) {
        for (int columns : {-1, 0, 3, 7}) {
            orvel::FileReader reader;
            std::istringstream in(text);
            try {
                reader.readStream(in, header, columns);
            } catch (const std::exception&) {
                continue;
            }
            for (const auto& column : reader.columns)
                if (column.size() != reader.columns.front().size())
                    std::abort();
            orvel::FileReaderEOP eop;
            eop.reader = reader;
            try {
                eop.checkEopHeaderValidity();
                eop.checkTableShape("fuzz", columns);
                eop.computeEopDateColsToCalendarDate();
                eop.checkDatesIncrease("fuzz");
            } catch (const std::exception&) {
            }
        }
    }
    orvel::ConstellationBoundaryProvider::BoundaryMap boundaries;
    std::istringstream in(text);
    try {
        orvel::internal::readConstellationBoundaryList(in, boundaries);
    } catch (const std::exception&) {
    }
    return 0;
}

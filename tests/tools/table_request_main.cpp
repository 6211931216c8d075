// tablerequest: prints the JSON table of a request file computed with a library configuration file.
//
// Usage: tablerequest [--whole] <request.json> <library.json> <source folder>
// The source folder replaces every "($SOURCE_DIR)" of the library file. The table is written as it is
// computed; with --whole it is computed whole and its whole text built first, as the table road did
// before (for comparing the two). Exit status 1 and the message on the standard error when anything
// fails, the writing of the standard output to its end included.

#include "TableRequestDriver.h"

#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
    const bool whole = argc == 5 && std::string(argv[1]) == "--whole";
    if (argc != 4 && !whole) {
        std::cerr << "Usage: " << argv[0] << " [--whole] <request.json> <library.json> <source folder>\n";
        return 2;
    }
    char** const files = argv + (whole ? 2 : 1);
    try {
        if (whole) {
            using namespace orvel::test;
            orvel::ConfigReader reader =
                makeRequestReader(readTextFile(files[0]), readTextFile(files[1]), files[2]);
            const std::unique_ptr<orvel::Orvel> engine = makeEngine(reader);
            std::cout << computeWholeTableJson(*engine, reader);
        } else {
            orvel::test::writeTableJsonFromFiles(std::cout, files[0], files[1], files[2]);
        }
        // A small table is still in the stream's buffer here: a full disk or a file-size limit refuses it
        // only now, and the document written would be cut.
        std::cout.flush();
        if (!std::cout)
            throw std::runtime_error("The table's JSON text could not be written whole: its stream failed");
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}

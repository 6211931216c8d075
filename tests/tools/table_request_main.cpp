// tablerequest: prints the JSON table of a request file computed with a library configuration file.
//
// Usage: tablerequest <request.json> <library.json> <source folder>
// The source folder replaces every "($SOURCE_DIR)" of the library file. Exit status 1 and the message
// on the standard error when anything fails.

#include "TableRequestDriver.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "Usage: " << argv[0] << " <request.json> <library.json> <source folder>\n";
        return 2;
    }
    try {
        // Written as it is computed: the whole text is never held.
        orvel::test::writeTableJsonFromFiles(std::cout, argv[1], argv[2], argv[3]);
        std::cout.flush();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}

#pragma once
// Requests of the time, orientation, orbital-element, sky-brightness and
// residual tables through the desktop's road, on the shared DE405 library
// configuration (cases/library-de405.json).
//
// A request is the text of its JSON object; its "library" member, when it has
// one, is layered over the shared one, so a case can configure a model of its
// own. Each request gets its own engine: cases differ in their models.

#include "TableRequestDriver.h"

#include <cmath>
#include <string>
#include <utility>

namespace orvel::test {

inline const std::string& kindCasesDir() {
    static const std::string dir = std::string(ORVEL_TEST_DIR) + "/cases/";
    return dir;
}

inline const std::string& kindSourceDir() {
    static const std::string dir = std::string(ORVEL_TEST_DIR) + "/../..";
    return dir;
}

/// The table of a request text, read back as rows of texts.
inline TableRows runRequest(const std::string& request) {
    ConfigReader reader =
        makeRequestReader(request, readTextFile(kindCasesDir() + "library-de405.json"), kindSourceDir());
    const auto engine = makeEngine(reader);
    return readTableRows(computeTableJson(*engine, reader));
}

/// The table of the case folder `name` (its request.json).
inline TableRows runCase(const std::string& name) {
    return runRequest(readTextFile(kindCasesDir() + name + "/request.json"));
}

/// The message of what a request throws ("no exception" when it computes).
inline std::string requestError(const std::string& request) {
    try {
        runRequest(request);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no exception";
}

/// A printed Julian day split into its whole day and its fraction, so that no digit is lost.
inline std::pair<double, double> julianDayParts(const std::string& text) {
    const std::size_t dot = text.find('.');
    return {std::stod(text.substr(0, dot)), std::stod("0" + text.substr(dot))};
}

} // namespace orvel::test

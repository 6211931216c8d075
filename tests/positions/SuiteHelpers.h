#pragma once
// Helpers shared by the positions tests: the message of an error, a
// numeric CSV reader, and a suite fixture holding one DE405 engine.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "PositionsTestUtils.h"
#include "orvel/engine/Orvel.h"

namespace orvel::test {

/// What f throws as std::runtime_error, or "no exception".
inline std::string runtimeMessage(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no exception";
}

/// What f throws as any std::exception, or "no exception".
inline std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no exception";
}

/// The rows of a numeric CSV file of the test folder, header line skipped.
inline std::vector<std::vector<double>> readCsv(const std::string& name) {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/" + name);
    std::string line;
    std::getline(in, line);
    std::vector<std::vector<double>> rows;
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream s(line);
        std::vector<double> row;
        for (double x; s >> x;)
            row.push_back(x);
        rows.push_back(row);
    }
    return rows;
}

/// A suite fixture with one engine over the DE405 test data, built once per suite.
class De405Suite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new Orvel();
        loadDe405(*engine);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    inline static Orvel* engine = nullptr;
};

} // namespace orvel::test

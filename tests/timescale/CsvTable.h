#pragma once
// Reads the reference tables of tests/timescale/ref/ (comma-separated, one
// header line). Numbers are parsed with strtod/strtol, which read the 17
// significant digits the scripts write back to the same double.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel::test {

struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    double number(std::size_t row, std::size_t col) const {
        return std::strtod(rows[row][col].c_str(), nullptr);
    }
    int integer(std::size_t row, std::size_t col) const {
        return static_cast<int>(std::strtol(rows[row][col].c_str(), nullptr, 10));
    }
};

inline CsvTable readCsv(const std::string& name) {
    const std::string path = std::string(ORVEL_TEST_DIR) + "/ref/" + name;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    CsvTable t;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ','))
            cells.push_back(cell);
        if (first)
            t.header = cells;
        else
            t.rows.push_back(cells);
        first = false;
    }
    return t;
}

} // namespace orvel::test

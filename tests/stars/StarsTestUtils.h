#pragma once
// Helpers of the star catalogue tests: files written in the catalogues' exact
// formats, and the message of an exception.
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace orvel::test {

constexpr double kRadPerMas = 4.84813681109536e-6 / 1000.0;

/// The message of the exception `f` throws, or "" when it throws none.
inline std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

/// `text` written at the 1-based column `column` of `line`.
inline void putAt(std::string& line, int column, const std::string& text) {
    line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
}

inline std::string formatted(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

/// One line of hip2.dat (276 characters): angles in radians, parallax and proper motions in mas.
inline std::string hipLine(int hip, double ra_rad, double dec_rad, double parallax_mas, double pmRA_mas,
                           double pmDec_mas, double hp, double bv) {
    std::string line(276, ' ');
    putAt(line, 1, formatted("%6.0f", hip));
    putAt(line, 16, formatted("%13.10f", ra_rad));
    putAt(line, 30, formatted("%13.10f", dec_rad));
    putAt(line, 44, formatted("%7.2f", parallax_mas));
    putAt(line, 52, formatted("%8.2f", pmRA_mas));
    putAt(line, 61, formatted("%8.2f", pmDec_mas));
    putAt(line, 130, formatted("%7.4f", hp));
    putAt(line, 153, formatted("%6.3f", bv));
    return line;
}

/// Writes `text` as is to a file of the test's build folder and returns its path.
inline std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = std::string(ORVEL_BUILD_DIR) + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out << text;
    return path;
}

inline std::string hipExtractPath() {
    return std::string(ORVEL_DATA_DIR) + "/stars/hip2.dat";
}

} // namespace orvel::test

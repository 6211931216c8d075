#include "orvel/config/FileAccess.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orvel {

namespace {

// strerror_r comes in two flavours (XSI returns an int, GNU a pointer that may
// not point into the buffer); these pick the text from either.
[[maybe_unused]] const char* strerrorText(int result, const char* buffer) {
    return result == 0 ? buffer : "";
}
[[maybe_unused]] const char* strerrorText(const char* result, const char*) {
    return result ? result : "";
}

} // namespace

std::string errorMsg(const std::string& action, const std::string& path, const std::system_error& error,
                     int errorNumber) {
    char buffer[512] = "";
    const char* text = strerrorText(strerror_r(errorNumber, buffer, sizeof buffer), buffer);
    return action + ", of the file: '" + path + "', fails : " + text + " (" + error.code().message() + ")";
}

namespace internal {

void openAndReadStream(const std::string& path, const std::function<void(std::istream&)>& read,
                       std::optional<std::ios_base::openmode> mode) {
    std::ifstream stream;
    stream.exceptions(std::ios_base::failbit | std::ios_base::badbit);
    try {
        stream.open(path, mode ? (*mode | std::ios_base::in) : std::ios_base::in);
        read(stream);
    } catch (const IORecusiveError&) {
        throw;
    } catch (const std::ios_base::failure& failure) {
        const int errorNumber = errno;
        if (stream.eof())
            return;
        throw IORecusiveError(errorMsg("Open data", path, failure, errorNumber), failure.code());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("In the file '" + path + "' : " + error.what());
    }
}

} // namespace internal

// NOLINTNEXTLINE(performance-unnecessary-value-param): the writing function is taken by value
void openAndWrite(const std::string& path, std::function<void(std::ostream&)> writer) {
    std::ofstream stream;
    stream.exceptions(std::ios_base::failbit | std::ios_base::badbit);
    try {
        stream.open(path, std::ios_base::out);
        writer(stream);
    } catch (const internal::IORecusiveError&) {
        throw;
    } catch (const std::ios_base::failure& failure) {
        const int errorNumber = errno;
        throw internal::IORecusiveError(errorMsg("Write data", path, failure, errorNumber), failure.code());
    }
}

std::string getDataFromFileAsString(const std::string& path) {
    std::string text;
    openAndRead<std::string>(
        path,
        [](std::istream& in, std::string& out) {
            std::ostringstream copy;
            copy << in.rdbuf();
            out = copy.str();
        },
        text, std::nullopt);
    return text;
}

std::vector<std::string> getDataFromFileAsVectorString(const std::string& path) {
    std::vector<std::string> lines;
    openAndRead<std::vector<std::string>>(
        path,
        [](std::istream& in, std::vector<std::string>& out) {
            // The stream throws when getline meets the end of the file with
            // nothing left to read; openAndRead takes that as the normal end.
            for (std::string line;;) {
                std::getline(in, line, '\n');
                out.push_back(line);
            }
        },
        lines, std::nullopt);
    return lines;
}

std::vector<std::string> getDataFromFile(const std::string& path) {
    return getDataFromFileAsVectorString(path);
}

} // namespace orvel

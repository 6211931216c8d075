#include "orvel/config/FileAccess.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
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

const char* kindOfFile(std::filesystem::file_type type) {
    switch (type) {
    case std::filesystem::file_type::directory:
        return "a directory";
    case std::filesystem::file_type::fifo:
        return "a FIFO";
    case std::filesystem::file_type::socket:
        return "a socket";
    case std::filesystem::file_type::character:
        return "a character device";
    case std::filesystem::file_type::block:
        return "a block device";
    default:
        return "of an unknown kind";
    }
}

} // namespace

std::string errorMsg(const std::string& action, const std::string& path, const std::system_error& error,
                     int errorNumber) {
    char buffer[512] = "";
    const char* text = strerrorText(strerror_r(errorNumber, buffer, sizeof buffer), buffer);
    return action + ", of the file: '" + path + "', fails : " + text + " (" + error.code().message() + ")";
}

namespace internal {

void throwNotRegularFile(const std::string& path, const std::string& action,
                         std::filesystem::file_type type) {
    throw IORecusiveError(action + ", of the file: '" + path + "', fails : not a regular file (it is " +
                              kindOfFile(type) + ")",
                          std::make_error_code(std::errc::invalid_argument));
}

void checkRegularFile(const std::string& path, const std::string& action) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || status.type() == std::filesystem::file_type::regular)
        return; // a missing file fails at its opening, with the system's reason
    throwNotRegularFile(path, action, status.type());
}

void openAndReadStream(const std::string& path, const std::function<void(std::istream&)>& read,
                       std::optional<std::ios_base::openmode> mode) {
    // Opening a FIFO blocks until a writer comes, and a directory opens but
    // reads as nothing: only regular files are read.
    checkRegularFile(path, "Open data");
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

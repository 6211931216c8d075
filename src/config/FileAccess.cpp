#include "orvel/config/FileAccess.h"

#include "orvel/config/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <vector>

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

// A stream buffer that reads an opened RegularFile: the stream then reads the file that was checked,
// whatever its path names afterwards. It seeks as a file stream does, from the size the file had when it
// was opened for the end; its read errors are the file's IORecusiveError.
class RegularFileBuffer : public std::streambuf {
public:
    explicit RegularFileBuffer(const internal::RegularFile& file) : file_(file), buffer_(1 << 16) {
        setg(buffer_.data(), buffer_.data(), buffer_.data());
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        start_ += egptr() - eback();
        const std::size_t got = file_.readAt(start_, buffer_.data(), buffer_.size());
        setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
        return got == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
    }

    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override {
        const std::int64_t base = direction == std::ios_base::beg   ? 0
                                  : direction == std::ios_base::cur ? start_ + (gptr() - eback())
                                                                    : file_.sizeBytes();
        return seekpos(pos_type(off_type(base + offset)), which);
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
        const std::int64_t at = off_type(position);
        if (!(which & std::ios_base::in) || at < 0)
            return pos_type(off_type(-1));
        if (at >= start_ && at <= start_ + (egptr() - eback())) {
            setg(eback(), eback() + (at - start_), egptr()); // within what was read: no new read
        } else {
            start_ = at;
            setg(buffer_.data(), buffer_.data(), buffer_.data());
        }
        return position;
    }

private:
    const internal::RegularFile& file_;
    std::vector<char> buffer_;
    std::int64_t start_ = 0; // the offset in the file of the buffer's first byte
};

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

void openAndReadStream(const std::string& path, const std::function<void(std::istream&)>& read,
                       std::optional<std::ios_base::openmode>) {
    // Opening a FIFO blocks until a writer comes, and a directory opens but reads as nothing: only regular
    // files are read, and the file checked is the one read, even if its path is renamed in between. The
    // mode is the stream's: text and binary read alike here.
    const RegularFile file(path, "Open data");
    RegularFileBuffer buffer(file);
    std::istream stream(&buffer);
    stream.exceptions(std::ios_base::failbit | std::ios_base::badbit);
    try {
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

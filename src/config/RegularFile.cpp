#include "orvel/config/RegularFile.h"

#include "orvel/config/FileAccess.h"

#include <cerrno>
#include <filesystem>
#include <ios>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvel {
namespace internal {

namespace {

std::filesystem::file_type typeOf(mode_t mode) {
    if (S_ISDIR(mode))
        return std::filesystem::file_type::directory;
    if (S_ISFIFO(mode))
        return std::filesystem::file_type::fifo;
    if (S_ISSOCK(mode))
        return std::filesystem::file_type::socket;
    if (S_ISCHR(mode))
        return std::filesystem::file_type::character;
    if (S_ISBLK(mode))
        return std::filesystem::file_type::block;
    return std::filesystem::file_type::unknown;
}

} // namespace

RegularFile::RegularFile(const std::string& path, const std::string& action) : path_(path), action_(action) {
    // Without O_NONBLOCK the opening of a FIFO waits for a writer; on a regular file the flag changes
    // nothing.
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor_ < 0)
        throwSystemError(errno);
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) {
        const int errorNumber = errno;
        ::close(descriptor_);
        throwSystemError(errorNumber);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor_);
        throwNotRegularFile(path, action, typeOf(status.st_mode));
    }
    sizeBytes_ = static_cast<std::int64_t>(status.st_size);
}

RegularFile::~RegularFile() {
    ::close(descriptor_);
}

std::size_t RegularFile::readAt(std::int64_t offset, void* buffer, std::size_t bytes) const {
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t got = ::pread(descriptor_, static_cast<char*>(buffer) + done, bytes - done,
                                    static_cast<off_t>(offset + done));
        if (got == 0)
            break; // the end of the file
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throwSystemError(errno);
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void RegularFile::throwSystemError(int errorNumber) const {
    // The stream failure's code, so that the message reads as the file helpers' for the same failure.
    const std::ios_base::failure failure("", std::make_error_code(std::io_errc::stream));
    throw IORecusiveError(errorMsg(action_, path_, failure, errorNumber), failure.code());
}

} // namespace internal
} // namespace orvel

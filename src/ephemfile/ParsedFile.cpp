#include "ParsedFile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvel::ephemfile::internal {
namespace {

bool startsWith(const Bytes& b, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    return b.size() >= n && std::memcmp(b.data(), prefix, n) == 0;
}

bool plausibleJpl(const Bytes& b) {
    if (b.size() < 2856)
        return false;
    const std::string none;
    for (bool little : {true, false}) {
        const ByteReader r(b, little, none);
        const std::int32_t ncon = r.int32At(2676);
        const std::int32_t denum = r.int32At(2840);
        if (ncon > 0 && ncon <= 3000 && denum >= 100 && denum <= 9999)
            return true;
    }
    return false;
}

bool holdsDataMarker(const Bytes& b) {
    static const char marker[] = "\\begindata";
    const std::size_t n = sizeof marker - 1;
    if (b.size() < n)
        return false;
    for (std::size_t i = 0; i + n <= b.size(); ++i)
        if (std::memcmp(b.data() + i, marker, n) == 0)
            return true;
    return false;
}

// An opened file, closed when it goes out of scope.
struct Descriptor {
    int descriptor;
    ~Descriptor() {
        if (descriptor >= 0)
            ::close(descriptor);
    }
};

// Throws "<start><path>': " and the system's text of errno.
[[noreturn]] void throwSystemError(const char* start, const std::string& path) {
    const int error = errno; // before the message's allocations
    throw std::runtime_error(start + path + "': " + std::strerror(error));
}

} // namespace

Bytes readWholeFile(const std::string& path) {
    // The file is opened first and the opened file checked, so that the file read is the one checked even
    // if its path names another by then. Without O_NONBLOCK, the opening of a FIFO would wait for a writer.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.descriptor < 0)
        throwSystemError("Can't open the file '", path);
    struct stat status {};
    if (::fstat(file.descriptor, &status) != 0)
        throwSystemError("Can't read the file '", path);
    if (S_ISDIR(status.st_mode))
        throw std::runtime_error("Can't open the file '" + path + "': it is a directory");
    if (!S_ISREG(status.st_mode))
        throw std::runtime_error("Can't open the file '" + path + "': it is not a regular file");
    Bytes bytes(static_cast<std::size_t>(status.st_size));
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t got = ::read(file.descriptor, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throwSystemError("Can't read the file '", path);
        if (got == 0) // the file shrank since it was measured
            throw std::runtime_error("Can't read the file '" + path + "': read error");
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

ParsedFile parseEphemerisFile(const Bytes& bytes, const std::string& path) {
    if (startsWith(bytes, "DAF/") || startsWith(bytes, "NAIF/DAF"))
        return parseDafFile(bytes, path);
    if (startsWith(bytes, "KPL/"))
        return parseTextKernel(bytes, path);
    if (plausibleJpl(bytes))
        return parseJplFile(bytes, path);
    if (holdsDataMarker(bytes))
        return parseTextKernel(bytes, path);
    throw std::runtime_error("The file '" + path +
                             "' is not a SPICE kernel nor a DE/INPOP file (unknown format, " +
                             std::to_string(bytes.size()) + " bytes)");
}

} // namespace orvel::ephemfile::internal

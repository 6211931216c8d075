#include "ParsedFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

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

} // namespace

Bytes readWholeFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw std::runtime_error("Can't open the file '" + path + "': it is a directory");
    // Opening a FIFO would block until a writer comes.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
        throw std::runtime_error("Can't open the file '" + path + "': it is not a regular file");
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Can't open the file '" + path +
                                 "': " + (errno ? std::strerror(errno) : "unknown error"));
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        throw std::runtime_error("Can't read the file '" + path + "'");
    in.seekg(0, std::ios::beg);
    Bytes bytes(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw std::runtime_error("Can't read the file '" + path +
                                 "': " + (errno ? std::strerror(errno) : "read error"));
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

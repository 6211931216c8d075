#pragma once
// RegularFile: a regular file opened for reading at offsets, checked as the
// file that was opened.
//
// A path checked to name a regular file and then opened may name another file
// by then (renamed in between): a directory, whose reported size is none of a
// file's, or a FIFO, whose opening blocks until a writer comes. The file is
// therefore opened first, without waiting for a writer, and the opened file
// is checked and measured; every read goes to that file, whatever its path
// names afterwards.

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvel {
namespace internal {

class RegularFile {
public:
    /// Opens path for reading. Throws IORecusiveError "<action>, of the file: '<path>', fails : " and
    /// either the system's reason (errorMsg) when it cannot be opened, or "not a regular file (it is a
    /// directory)" (a FIFO, a socket, a character or block device) for an opened file that is none.
    RegularFile(const std::string& path, const std::string& action);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    const std::string& path() const noexcept { return path_; }
    /// Its size in bytes when it was opened.
    std::int64_t sizeBytes() const noexcept { return sizeBytes_; }

    /// Reads up to `bytes` bytes from byte `offset` into buffer and returns how many it read: fewer only
    /// where the file ends. A read error is an IORecusiveError of errorMsg(action, path, ...). Reads of
    /// several threads may overlap: they share no file position.
    std::size_t readAt(std::int64_t offset, void* buffer, std::size_t bytes) const;

private:
    [[noreturn]] void throwSystemError(int errorNumber) const;

    std::string path_;
    std::string action_;
    int descriptor_ = -1;
    std::int64_t sizeBytes_ = 0;
};

} // namespace internal
} // namespace orvel

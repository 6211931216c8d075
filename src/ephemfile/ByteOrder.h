#pragma once
// ByteOrder: bounds-checked reading of int32 and IEEE doubles stored in
// either byte order.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel::ephemfile::internal {

using Bytes = std::vector<std::uint8_t>;

/// Reads values of one byte order from a byte buffer. Every read checks its
/// bounds and throws std::runtime_error (message: what + the file's name)
/// instead of reading outside the buffer.
class ByteReader {
public:
    ByteReader(const Bytes& bytes, bool littleEndian, const std::string& file)
        : data_(bytes.data()), size_(bytes.size()), little_(littleEndian), file_(file) {}

    std::size_t size() const { return size_; }
    bool littleEndian() const { return little_; }

    std::int32_t int32At(std::size_t offset) const {
        check(offset, 4);
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t b = data_[offset + (little_ ? i : 3 - i)];
            u |= b << (8 * i);
        }
        std::int32_t v;
        std::memcpy(&v, &u, 4);
        return v;
    }

    double doubleAt(std::size_t offset) const {
        check(offset, 8);
        return decodeDouble(data_ + offset, little_);
    }

    /// Copies count doubles starting at offset into out, converting them.
    void doublesAt(std::size_t offset, std::size_t count, double* out) const {
        if (count > size_ / 8 + 1)
            fail(offset);
        check(offset, count * 8);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = decodeDouble(data_ + offset + 8 * i, little_);
    }

    std::string textAt(std::size_t offset, std::size_t length) const {
        check(offset, length);
        return std::string(reinterpret_cast<const char*>(data_ + offset), length);
    }

    static double decodeDouble(const std::uint8_t* p, bool little) {
        std::uint64_t u = 0;
        for (int i = 0; i < 8; ++i) {
            const std::uint64_t b = p[little ? i : 7 - i];
            u |= b << (8 * i);
        }
        double v;
        std::memcpy(&v, &u, 8);
        return v;
    }

private:
    void check(std::size_t offset, std::size_t length) const {
        if (offset > size_ || length > size_ - offset)
            fail(offset);
    }
    [[noreturn]] void fail(std::size_t offset) const {
        throw std::runtime_error("The file '" + file_ + "' is truncated or corrupt: a read at byte " +
                                 std::to_string(offset) + " passes its end (" + std::to_string(size_) +
                                 " bytes)");
    }

    const std::uint8_t* data_;
    std::size_t size_;
    bool little_;
    const std::string& file_;
};

} // namespace orvel::ephemfile::internal

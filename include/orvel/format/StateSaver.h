#pragma once
// StateSaver: keeps a stream's format flags, precision and fill character and
// puts them back when it is destroyed, also while an exception passes.

#include <ios>

namespace orvel {

class StateSaver {
public:
    explicit StateSaver(std::ios& stream)
        : stream_(stream), flags_(stream.flags()), precision_(stream.precision()), fill_(stream.fill()) {}
    ~StateSaver() {
        stream_.flags(flags_);
        stream_.precision(precision_);
        stream_.fill(fill_);
    }
    StateSaver(const StateSaver&) = delete;
    StateSaver& operator=(const StateSaver&) = delete;

private:
    std::ios& stream_;
    std::ios::fmtflags flags_;
    std::streamsize precision_;
    std::ios::char_type fill_;
};

} // namespace orvel

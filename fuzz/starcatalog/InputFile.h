#pragma once
// The part the star-file fuzz targets share: the input written to a file of
// its own, since the catalogue readers read files by path.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace orvel::fuzz {

// A file holding the input, removed when the object goes.
struct InputFile {
    std::string path;
    explicit InputFile(const std::string& text) {
        char name[] = "/tmp/orvel_star_fuzz_XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            std::abort();
        close(fd);
        path = name;
        std::ofstream(path, std::ios::binary) << text;
    }
    ~InputFile() { std::remove(path.c_str()); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
};

} // namespace orvel::fuzz

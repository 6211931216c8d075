#pragma once
// A path swapped with a directory, again and again by another thread, while a reader opens it: the reader
// must read the file or refuse the directory, whichever the path named when it was opened, never read the
// directory as if it were the file.

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvel::test {

struct SwapOutcomes {
    int read = 0;                    ///< readings of the whole file
    int refused = 0;                 ///< refusals of the directory
    std::vector<std::string> others; ///< anything else: what was read, or the message
    int swaps = 0;
};

/// Calls attempt() while path (a regular file) is swapped with a directory made beside it; attempt returns
/// the file's contents or the message of its failure. A message that starts with refusal is a refusal.
/// Tries until both outcomes were seen (the swapper may start late on a loaded machine) and 2,000 tries
/// are made, stopping at 200,000 tries or 5 other outcomes. The path names the file again afterwards.
inline SwapOutcomes whileSwappedWithADirectory(const std::string& path, const std::string& contents,
                                               const std::string& refusal,
                                               const std::function<std::string()>& attempt) {
    const std::string directory = path + "-swapped-dir";
    rmdir(directory.c_str());
    SwapOutcomes out;
    if (mkdir(directory.c_str(), 0700) != 0) {
        out.others.push_back("cannot make " + directory);
        return out;
    }
    std::atomic<bool> done{false};
    std::atomic<int> swaps{0};
    const auto swap = [&] {
        return renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, directory.c_str(), RENAME_EXCHANGE) == 0;
    };
    std::thread swapper([&] {
        while (!done)
            if (swap())
                ++swaps;
    });
    for (int k = 0; k < 200000 && out.others.size() < 5 && !(k >= 2000 && out.read > 0 && out.refused > 0);
         ++k) {
        const std::string outcome = attempt();
        if (outcome == contents)
            ++out.read;
        else if (outcome.rfind(refusal, 0) == 0)
            ++out.refused;
        else
            out.others.push_back(outcome);
    }
    done = true;
    swapper.join();
    out.swaps = swaps;
    if (out.swaps % 2 != 0)
        swap();
    rmdir(directory.c_str());
    return out;
}

} // namespace orvel::test

#pragma once
// Runs a call in a child process whose address space is capped a little
// above what the process already maps, so that a call that would allocate
// gigabytes fails there instead of exhausting the machine, whatever the
// sanitizer (whose shadow memory the cap leaves room for).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <new>
#include <string>

namespace orvel::test {

/// The outcome of the call: "returned", "bad_alloc", or the message of the
/// std::exception it threw; "crashed" when the child did not exit normally.
inline std::string outcomeUnderAddressSpaceCap(const std::function<void()>& call,
                                               std::size_t headroomBytes = std::size_t(1) << 30) {
    int fds[2];
    if (pipe(fds) != 0) {
        return "no pipe";
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::size_t mappedPages = 0;
        std::ifstream("/proc/self/statm") >> mappedPages;
        const rlim_t cap = mappedPages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroomBytes;
        const rlimit limit{cap, cap};
        setrlimit(RLIMIT_AS, &limit);
        std::string outcome;
        try {
            call();
            outcome = "returned";
        } catch (const std::bad_alloc&) {
            outcome = "bad_alloc";
        } catch (const std::exception& e) {
            outcome = e.what();
        }
        const ssize_t written = write(fds[1], outcome.data(), outcome.size());
        _exit(written == static_cast<ssize_t>(outcome.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string outcome;
    char buffer[256];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) {
        outcome.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? outcome : "crashed";
}

} // namespace orvel::test

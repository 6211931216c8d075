/*
 * Holds one handler for the whole process in an atomic, so it can be replaced while other threads
 * report; null restores the default, which writes to standard error.
 */
#include "orvel/ephemfile/ErrorHandler.h"

#include <atomic>
#include <cstdio>

namespace orvel::ephemfile {
namespace {

void writeToStandardError(const char* message) {
    std::fprintf(stderr, "%s\n", message);
}

std::atomic<ErrorHandler>& slot() {
    static std::atomic<ErrorHandler> handler{&writeToStandardError};
    return handler;
}

} // namespace

void setErrorHandler(ErrorHandler handler) {
    slot().store(handler ? handler : &writeToStandardError);
}

ErrorHandler errorHandler() {
    return slot().load();
}

} // namespace orvel::ephemfile

/*
 * Turns errors that a reader reports through a callback into C++ exceptions for its caller. A
 * guard object installs a message buffer, the handler stores the failure as a pending exception,
 * and check() rethrows it once the reader has returned. The pending slot and the buffer pointer
 * are per thread, so guard, reader call and check must share a thread.
 */
#include "orvel/dataprovider/CalcephErrorBridge.h"

#include <stdexcept>

namespace orvel {

namespace {
thread_local std::exception_ptr calcephproviderexceptionptr;
thread_local CalcephProviderMsgCErrors* calcephprovidermsgptr = nullptr;
} // namespace

void CalcephProviderMsgCErrors::set(const char* message) {
    std::lock_guard<std::mutex> lock(mutex_);
    message_ = message ? message : "";
}

std::string CalcephProviderMsgCErrors::get() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return message_;
}

void defaultCalcephErrorHandler(const char* message) {
    std::exception_ptr pending;
    try {
        if (calcephprovidermsgptr) {
            calcephprovidermsgptr->set(message);
            pending = std::make_exception_ptr(std::runtime_error(message ? message : ""));
        } else {
            pending = std::make_exception_ptr(std::runtime_error("Unsafe calceph exception"));
        }
    } catch (...) {
        pending = std::current_exception(); // never throw through the reader
    }
    calcephproviderexceptionptr = pending;
}

CalcephProviderCatchCErrors::CalcephProviderCatchCErrors(CalcephProviderMsgCErrors* buffer)
    : previous_(calcephprovidermsgptr) {
    // Drops an error left from an earlier call, so that check() reports only failures raised under
    // this guard.
    calcephproviderexceptionptr = nullptr;
    calcephprovidermsgptr = buffer;
}

// Restoring the previous buffer lets guards nest. An unchecked error is discarded here.
CalcephProviderCatchCErrors::~CalcephProviderCatchCErrors() {
    calcephproviderexceptionptr = nullptr;
    calcephprovidermsgptr = previous_;
}

void CalcephProviderCatchCErrors::check() {
    std::exception_ptr pending = calcephproviderexceptionptr;
    // Cleared before the rethrow, so one failure is not reported twice.
    calcephproviderexceptionptr = nullptr;
    if (pending)
        std::rethrow_exception(pending);
}

namespace internal {
bool hasPendingCalcephError() {
    return static_cast<bool>(calcephproviderexceptionptr);
}

std::string takePendingCalcephMessage() {
    std::exception_ptr pending = calcephproviderexceptionptr;
    calcephproviderexceptionptr = nullptr;
    if (!pending)
        return {};
    try {
        std::rethrow_exception(pending);
    } catch (const std::exception& e) {
        return e.what();
    }
}
} // namespace internal

} // namespace orvel

#pragma once
// The error bridge between the ephemeris-file reader and its callers.
//
// The reader reports a failure by calling one process-wide handler with a
// message, in the middle of the failing call, then returns a failure value.
// The handler stores the failure as a std::runtime_error in a thread-local
// slot; a guard set up around the reader calls of a provider operation
// rethrows it on the calling thread, after the failing call has returned.
//
// Per thread: the pending exception, and the message buffer of the provider
// whose guard is active. The guard discards a stale pending error when it is
// built (so the error of a call made outside any guard never surfaces in a
// later call), binds the provider's buffer, and when it is destroyed discards
// what is still pending and restores the binding it found, so no binding
// outlives the provider operation that made it. Outside a guard the handler
// builds "Unsafe calceph exception".

#include <exception>
#include <mutex>
#include <string>

namespace orvel {

/// A provider's last reader message, under a mutex: several threads may
/// query one provider at once.
class CalcephProviderMsgCErrors {
public:
    void set(const char* message);
    std::string get() const;

private:
    std::string message_;
    mutable std::mutex mutex_;
};

class CalcephProviderCatchCErrors {
public:
    explicit CalcephProviderCatchCErrors(CalcephProviderMsgCErrors* buffer);
    ~CalcephProviderCatchCErrors();
    CalcephProviderCatchCErrors(const CalcephProviderCatchCErrors&) = delete;
    CalcephProviderCatchCErrors& operator=(const CalcephProviderCatchCErrors&) = delete;

    /// Rethrows the pending error of this thread, if any, leaving the slot empty.
    void check();

private:
    CalcephProviderMsgCErrors* previous_;
};

/// The reader's handler: records the message as this thread's pending error.
void defaultCalcephErrorHandler(const char* message);

namespace internal {
/// Whether an error is pending on this thread (for tests).
bool hasPendingCalcephError();
/// The message of the pending error of this thread, taken out of its slot
/// (empty when none; for tests).
std::string takePendingCalcephMessage();
} // namespace internal

} // namespace orvel

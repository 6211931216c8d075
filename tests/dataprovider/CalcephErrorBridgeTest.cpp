/*
 * Exercises the path of an error text from defaultCalcephErrorHandler to a C++ exception, calling
 * the handler directly instead of provoking a reader failure. A guard binds a message buffer to
 * the current thread, the handler writes into the bound buffer, and check() throws the text as a
 * std::runtime_error. The binding lasts as long as the guard, so the tests depend on scopes and
 * destruction order.
 */
#include "orvel/dataprovider/CalcephErrorBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

namespace orvel {
namespace {

// Turns the outcome of check() into a string: the exception's text, or an empty string when
// nothing was pending. Each call consumes the pending error, so a second call in a row returns an
// empty string.
std::string checkMessage(CalcephProviderCatchCErrors& guard) {
    try {
        guard.check();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(CalcephErrorBridge, GuardedFailureIsRethrownWithItsMessage) {
    CalcephProviderMsgCErrors buffer;
    CalcephProviderCatchCErrors guard(&buffer);
    defaultCalcephErrorHandler("first failure");
    defaultCalcephErrorHandler("second failure");
    EXPECT_EQ(checkMessage(guard), "second failure") << "the last error of a sequence wins";
    EXPECT_EQ(buffer.get(), "second failure");
    EXPECT_EQ(checkMessage(guard), "") << "check empties the slot";
}

TEST(CalcephErrorBridge, UnguardedFailureNeverSurfacesLater) {
    defaultCalcephErrorHandler("outside any guard");
    // The failure is recorded even with no guard alive; it is the construction of the next guard
    // that clears it, as the two checks around that construction show.
    EXPECT_TRUE(internal::hasPendingCalcephError());
    CalcephProviderMsgCErrors buffer;
    CalcephProviderCatchCErrors guard(&buffer);
    EXPECT_FALSE(internal::hasPendingCalcephError());
    EXPECT_EQ(checkMessage(guard), "");
}

TEST(CalcephErrorBridge, NoBindingOutlivesItsGuard) {
    // A thread that never bound a buffer.
    std::string unbound;
    // A new thread is needed because the binding belongs to a thread. Joining at once lets the
    // main thread read unbound without a race.
    std::thread([&] {
        defaultCalcephErrorHandler("dropped text");
        unbound = internal::takePendingCalcephMessage();
    }).join();
    EXPECT_EQ(unbound, "Unsafe calceph exception");

    // A provider's buffer bound by a guard, then destroyed: the binding ended
    // with the guard, so a later failure writes nowhere.
    auto buffer = std::make_unique<CalcephProviderMsgCErrors>();
    {
        CalcephProviderCatchCErrors guard(buffer.get());
    }
    buffer.reset();
    defaultCalcephErrorHandler("after the provider");
    EXPECT_EQ(internal::takePendingCalcephMessage(), "Unsafe calceph exception");
}

TEST(CalcephErrorBridge, NestedGuardsRestoreTheOuterBinding) {
    CalcephProviderMsgCErrors outerBuffer;
    CalcephProviderMsgCErrors innerBuffer;
    CalcephProviderCatchCErrors outer(&outerBuffer);
    {
        // When inner leaves this scope its destructor must put outerBuffer back. If it simply
        // unbound the thread, the later "outer" text would be lost and check() would give the
        // generic message.
        CalcephProviderCatchCErrors inner(&innerBuffer);
        defaultCalcephErrorHandler("inner");
        EXPECT_EQ(checkMessage(inner), "inner");
    }
    defaultCalcephErrorHandler("outer");
    EXPECT_EQ(checkMessage(outer), "outer");
    EXPECT_EQ(outerBuffer.get(), "outer");
    EXPECT_EQ(innerBuffer.get(), "inner");
}

TEST(CalcephErrorBridge, ThreadsKeepTheirOwnErrors) {
    CalcephProviderMsgCErrors buffer;
    std::string got[2];
    auto run = [&](int i) {
        // Both threads bind the same buffer, yet each must read back its own text. Each writes a
        // separate element of got, and the elements are read only after both joins.
        CalcephProviderCatchCErrors guard(&buffer);
        defaultCalcephErrorHandler(i == 0 ? "thread zero" : "thread one");
        got[i] = checkMessage(guard);
    };
    std::thread a(run, 0);
    std::thread b(run, 1);
    a.join();
    b.join();
    EXPECT_EQ(got[0], "thread zero");
    EXPECT_EQ(got[1], "thread one");
}

} // namespace
} // namespace orvel

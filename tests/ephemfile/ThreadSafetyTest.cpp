// One handle shared by 16 threads gives results bit-identical to a
// sequential run, and each failure reaches the handler on its own thread.

#include "orvel/ephemfile/Ephemeris.h"

#include "ephemfile/support/FileWriters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

using namespace orvel::ephemfile;
using ephemtest::CapturedErrors;

namespace {

const std::string kData = ORVEL_DATA_DIR;

struct Query {
    double jd0, jd1;
    int target, centre;
};

// A state, an orientation and a failing query per date, in one vector.
std::vector<double> runQueries(const Ephemeris& eph, const std::vector<Query>& queries, int threadIndex,
                               std::vector<std::string>* messages) {
    std::vector<double> out;
    // Each query adds ten numbers: six of state, three angles and one return code. The comparison
    // in the test relies on this layout.
    out.reserve(queries.size() * 10);
    // Created on the thread that runs the queries, so it collects the messages of that thread.
    CapturedErrors errors;
    for (std::size_t i = 0; i < queries.size(); ++i) {
        const Query& q = queries[i];
        double v[6];
        // A failed state is filled with a fixed bit pattern, since uninitialised values would
        // differ between runs.
        if (eph.computeOrder(q.jd0, q.jd1, q.target, q.centre, 42, 1, v) != 1)
            std::memset(v, 0xff, sizeof v);
        out.insert(out.end(), v, v + 6);
        double a[3] = {0, 0, 0};
        eph.orientOrder(q.jd0, q.jd1, i % 2 ? 301 : 499, 52, 0, a); // binary PCK, text kernel
        out.insert(out.end(), a, a + 3);
        // A body no file holds, different per thread and query, so that
        // each thread can recognise its own messages.
        const int missing = 100000 + threadIndex * 1000 + static_cast<int>(i % 1000);
        // The return code is stored, not the body number, so runs with different thread indices
        // still compare equal. Reusing v is harmless because the state was copied above.
        out.push_back(eph.computeOrder(q.jd0, q.jd1, missing, 0, 38, 0, v));
    }
    if (messages)
        *messages = errors.messages();
    return out;
}

} // namespace

TEST(EphemerisThreadSafety, SixteenThreadsMatchASequentialRun) {
    CapturedErrors errors;
    auto eph = Ephemeris::open({kData + "/ephem/de405_1960_2060.bsp", kData + "/ephem/de405_1960_2060.bpc",
                                kData + "/kernels/pck00010.tpc"});
    ASSERT_TRUE(eph) << errors.last();
    ASSERT_EQ(eph->isThreadSafe(), 1);
    // Done before any thread starts.
    ASSERT_EQ(eph->prefetch(), 1);
    std::vector<Query> queries;
    const int pairs[][2] = {{301, 399}, {10, 399}, {499, 0}, {5, 3}, {399, 0}, {9, 10}};
    // Steps of 61 days spread 600 queries over about 100 years, while the remainders vary the body
    // pair and the day fraction.
    for (int i = 0; i < 600; ++i) {
        const auto& p = pairs[i % 6];
        queries.push_back({2436913.5 + 61.0 * i, (i % 7) / 7.0, p[0], p[1]});
    }
    const std::vector<double> sequential = runQueries(*eph, queries, 0, nullptr);

    constexpr int kThreads = 16;
    std::vector<std::vector<double>> results(kThreads);
    // Sized before the threads start: each thread writes its own element, so no lock is needed and
    // nothing is reallocated.
    std::vector<std::vector<std::string>> messages(kThreads);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop changes it while threads run.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t]() { results[t] = runQueries(*eph, queries, t, &messages[t]); });
    for (std::thread& th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(results[t].size(), sequential.size());
        std::size_t diff = 0;
        // States and angles are compared bit by bit, which also accepts identical NaN patterns;
        // every tenth number is a return code, compared by value.
        for (std::size_t i = 0; i < sequential.size(); ++i)
            if (i % 10 != 9 ? std::memcmp(&results[t][i], &sequential[i], sizeof(double)) != 0
                            : results[t][i] != sequential[i])
                ++diff;
        EXPECT_EQ(diff, 0u) << "thread " << t;
        // One message per query means that the missing body alone failed, and it lets message i be
        // matched to query i.
        ASSERT_EQ(messages[t].size(), queries.size()) << "thread " << t;
        for (std::size_t i = 0; i < queries.size(); ++i) {
            const std::string body = "body " + std::to_string(100000 + t * 1000 + static_cast<int>(i % 1000));
            EXPECT_NE(messages[t][i].find(body), std::string::npos)
                << "thread " << t << ": " << messages[t][i];
        }
    }
}

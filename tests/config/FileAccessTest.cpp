// File helpers: the two forms of file errors, the end of a file, and lines.

#include "orvel/config/FileAccess.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "config/SwappedPath.h"
#include "config/ThrowMessage.h"
#include "orvel/config/IORecusiveError.h"
#include "orvel/engine/RuntimeError.h"

namespace orvel {
namespace {

using test::messageOf;

// Reads numbers with no end test of its own, so that how the loop stops is
// the file access's doing: at the end of the text, or at a bad number.
void readIntsForever(std::istream& in, std::vector<int>& out) {
    for (int value;;) {
        in >> value;
        out.push_back(value);
    }
}

class FileAccess : public ::testing::Test {
protected:
    // Files written by the tests, removed afterwards.
    std::string file(const std::string& name, const std::string& content) {
        const std::string path = std::string(ORVEL_BUILD_DIR) + "/file-access-" + name;
        std::ofstream(path, std::ios_base::binary) << content;
        written_.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const std::string& path : written_)
            std::remove(path.c_str());
    }
    const std::string missing_ = std::string(ORVEL_BUILD_DIR) + "/file-access-missing.txt";

private:
    std::vector<std::string> written_;
};

std::string openDataPrefix(const std::string& path) {
    return "Open data, of the file: '" + path + "', fails : ";
}

TEST_F(FileAccess, MissingFileIsAnIOError) {
    const std::function<void()> calls[] = {
        [&] { getDataFromFileAsString(missing_); },
        [&] { getDataFromFileAsVectorString(missing_); },
        [&] { getDataFromFile(missing_); },
        [&] {
            int target = 0;
            openAndRead<int>(
                missing_, [](std::istream&, int&) {}, target, std::ios_base::binary);
        },
    };
    for (const auto& call : calls) {
        const std::string message = messageOf<internal::IORecusiveError>(call);
        EXPECT_EQ(message.rfind(openDataPrefix(missing_), 0), 0u) << message;
        // The platform's text of the error number follows the fixed words.
        EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
    }
}

// A FIFO once blocked the reader for ever in its opening; a directory read as
// an empty file (a configuration then failed as "invalid JSON format").
TEST_F(FileAccess, NonRegularFilesAreRefusedBeforeOpening) {
    const std::string fifo = std::string(ORVEL_BUILD_DIR) + "/file-access-fifo";
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* kind;
    };
    const Case cases[] = {
        {fifo, "a FIFO"}, {ORVEL_BUILD_DIR, "a directory"}, {"/dev/null", "a character device"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string message =
            messageOf<internal::IORecusiveError>([&] { getDataFromFileAsString(c.path); });
        const std::string wanted = openDataPrefix(c.path) + "not a regular file (it is " + c.kind + ")";
        EXPECT_EQ(message.rfind(wanted, 0), 0u) << message;
    }
    std::remove(fifo.c_str());
}

TEST_F(FileAccess, ErrorMessageFormat) {
    const std::system_error error(std::make_error_code(std::errc::permission_denied));
    const std::string message = errorMsg("Open data", "p", error, ENOENT);
    EXPECT_EQ(message, "Open data, of the file: 'p', fails : No such file or directory (" +
                           error.code().message() + ")");
}

TEST_F(FileAccess, RuntimeErrorOfTheReaderGetsTheFilePrefix) {
    const std::string path = file("runtime.txt", "x\n");
    int target = 0;
    EXPECT_EQ(test::plainRuntimeErrorOf([&] {
                  openAndRead<int>(
                      path,
                      [](std::istream&, int& t) {
                          t = 1;
                          throw RuntimeError(RuntimeError::Code::StarNotAvailable, "bad star");
                      },
                      target, std::nullopt);
              }),
              "In the file '" + path + "' : bad star");
    EXPECT_EQ(target, 1); // what was read before the failure stays
}

TEST_F(FileAccess, InnerFileErrorPassesUnchanged) {
    const std::string outer = file("outer.txt", "x\n");
    int target = 0;
    const std::string message = messageOf<internal::IORecusiveError>([&] {
        openAndRead<int>(
            outer, [&](std::istream&, int&) { getDataFromFileAsString(missing_); }, target, std::nullopt);
    });
    EXPECT_EQ(message.rfind(openDataPrefix(missing_), 0), 0u) << message;
    EXPECT_EQ(message.find("In the file"), std::string::npos);
}

TEST_F(FileAccess, OtherExceptionsPassUnchanged) {
    const std::string path = file("logic.txt", "x\n");
    int target = 0;
    EXPECT_EQ(messageOf<std::logic_error>([&] {
                  openAndRead<int>(
                      path, [](std::istream&, int&) { throw std::logic_error("logic"); }, target,
                      std::nullopt);
              }),
              "logic");
    EXPECT_THROW(openAndWrite(path, [](std::ostream&) { throw std::runtime_error("not wrapped"); }),
                 std::runtime_error);
}

TEST_F(FileAccess, ReadingPastTheEndIsTheNormalEnd) {
    const std::string path = file("numbers.txt", "1 2 3");
    std::vector<int> numbers;
    openAndRead<std::vector<int>>(path, readIntsForever, numbers, std::ios_base::binary);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
}

TEST_F(FileAccess, ReadFailureInsideTheFileIsAnIOError) {
    const std::string path = file("not-a-number.txt", "1 x 3");
    std::vector<int> numbers;
    const std::string message = messageOf<internal::IORecusiveError>(
        [&] { openAndRead<std::vector<int>>(path, readIntsForever, numbers, std::nullopt); });
    EXPECT_EQ(message.rfind(openDataPrefix(path), 0), 0u) << message;
}

TEST_F(FileAccess, WholeTextAndLines) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"one-line-feed", "\n", {""}},
        {"two-lines", "a\nb\n", {"a", "b"}},
        {"no-final-line-feed", "a\nb", {"a", "b"}},
        {"empty-inner-line", "a\n\nb\n", {"a", "", "b"}},
        {"carriage-return-kept", "a\r\nb", {"a\r", "b"}},
    };
    for (const Case& c : cases) {
        const std::string path = file(c.name, c.content);
        EXPECT_EQ(getDataFromFileAsString(path), c.content) << c.name;
        EXPECT_EQ(getDataFromFileAsVectorString(path), c.lines) << c.name;
        EXPECT_EQ(getDataFromFile(path), c.lines) << c.name;
    }
}

TEST_F(FileAccess, WriteCreatesOrTruncates) {
    const std::string path = file("written.txt", "a much longer previous content\n");
    openAndWrite(path, [](std::ostream& out) { out << "new\n"; });
    EXPECT_EQ(getDataFromFileAsString(path), "new\n");

    const std::string inFolder = std::string(ORVEL_BUILD_DIR) + "/no-such-folder/file.txt";
    const std::string message = messageOf<internal::IORecusiveError>(
        [&] { openAndWrite(inFolder, [](std::ostream& out) { out << "x"; }); });
    EXPECT_EQ(message.rfind("Write data, of the file: '" + inFolder + "', fails : ", 0), 0u) << message;
}

// The stream reads the opened file through a buffer of its own: read, told and sought, it gives what a
// file stream gives on the same file, across the buffer's refills (the file holds several).
TEST_F(FileAccess, SeeksAndTellsAsAFileStream) {
    std::string content;
    for (int k = 0; content.size() < 300000; ++k)
        content += std::to_string(k) + (k % 7 == 0 ? "\n" : " ");
    const std::string path = file("seek.txt", content);
    // Each step reads or moves, then notes the position and the state; the last steps run past the end.
    const auto walk = [](std::istream& in, std::vector<std::string>& log) {
        const auto note = [&](const std::string& what) {
            log.push_back(what + " @" + std::to_string(static_cast<long long>(in.tellg())));
        };
        std::string word;
        for (int k = 0; k < 20000; ++k)
            in >> word;
        note("word " + word);
        const std::streampos saved = in.tellg();
        char block[100000];
        in.read(block, sizeof block);
        note(std::string(block + sizeof block - 20, 20));
        in.seekg(saved);
        in >> word;
        note("again " + word);
        in.seekg(-15, std::ios_base::end);
        std::getline(in, word);
        note("last " + word);
        in.seekg(70000, std::ios_base::beg);
        in.seekg(-3, std::ios_base::cur);
        in.read(block, 10);
        note(std::string(block, 10));
        in.seekg(0, std::ios_base::end);
        note("end");
        in.seekg(10);
        std::getline(in, word);
        note("line " + word);
        in.seekg(-2, std::ios_base::end);
        in.read(block, 10); // past the end: the normal end
        log.push_back("not reached");
    };
    std::vector<std::string> got;
    openAndRead<std::vector<std::string>>(path, walk, got, std::nullopt);
    std::vector<std::string> wanted;
    std::ifstream reference(path);
    reference.exceptions(std::ios_base::failbit | std::ios_base::badbit);
    EXPECT_THROW(walk(reference, wanted), std::ios_base::failure);
    EXPECT_EQ(got, wanted);
    EXPECT_EQ(got.size(), 7u);
}

// A path swapped between a regular file and a directory while it is read again and again: each reading
// either reads the whole file or refuses a directory, never reads a directory as an empty file.
TEST_F(FileAccess, TheFileReadIsTheFileChecked) {
    const std::string path = file("swapped.txt", "the contents\n");
    const test::SwapOutcomes outcomes = test::whileSwappedWithADirectory(
        path, "the contents\n", openDataPrefix(path) + "not a regular file (it is a directory)", [&] {
            try {
                return getDataFromFileAsString(path);
            } catch (const internal::IORecusiveError& error) {
                return std::string(error.what());
            }
        });
    if (outcomes.swaps == 0 && outcomes.others.empty())
        GTEST_SKIP() << "this file system cannot exchange two paths (renameat2)";
    EXPECT_EQ(outcomes.others, std::vector<std::string>{});
    EXPECT_GT(outcomes.read, 0);
    EXPECT_GT(outcomes.refused, 0);
}

} // namespace
} // namespace orvel

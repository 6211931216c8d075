// A file read at offsets: checked, measured and read as the file that was
// opened, whatever its path names afterwards.

#include "orvel/config/RegularFile.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/ThrowMessage.h"
#include "orvel/config/IORecusiveError.h"

namespace orvel {
namespace {

using internal::RegularFile;

const std::string kDir = std::string(ORVEL_BUILD_DIR) + "/regular-file-";

TEST(RegularFile, ReadsTheFileItOpenedWhateverThePathNamesAfterwards) {
    const std::string path = kDir + "band";
    const std::string moved = kDir + "band-moved";
    std::remove(moved.c_str());
    rmdir(path.c_str());
    std::ofstream(path, std::ios_base::binary) << std::string(1000, 'a') << "0123456789";
    const RegularFile file(path, "Open data");
    EXPECT_EQ(file.sizeBytes(), 1010);
    EXPECT_EQ(file.path(), path);
    // The path renamed away and a directory put in its place: the opened file is still the one read.
    ASSERT_EQ(std::rename(path.c_str(), moved.c_str()), 0);
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    char bytes[16] = {};
    EXPECT_EQ(file.readAt(1005, bytes, sizeof bytes), 5u) << "fewer bytes only where the file ends";
    EXPECT_EQ(std::string(bytes, 5), "56789");
    EXPECT_EQ(file.readAt(1010, bytes, sizeof bytes), 0u);
    EXPECT_EQ(file.readAt(0, bytes, 3), 3u);
    EXPECT_EQ(std::string(bytes, 3), "aaa");
    EXPECT_EQ(file.sizeBytes(), 1010);
    // Opened now, the path is the directory, refused.
    const std::string wanted =
        "Open data, of the file: '" + path + "', fails : not a regular file (it is a directory)";
    const std::string message =
        test::messageOf<internal::IORecusiveError>([&] { RegularFile(path, "Open data"); });
    EXPECT_EQ(message.substr(0, wanted.size()), wanted) << "(the stream failure adds the text of its code)";
    rmdir(path.c_str());
    std::remove(moved.c_str());
}

// A FIFO is opened without waiting for a writer, then refused as the file opened; a path that cannot be
// opened fails with the system's reason.
TEST(RegularFile, RefusesWhatIsNoRegularFile) {
    const std::string path = kDir + "other";
    struct Case {
        const char* label;
        std::function<void()> make;
        std::string fault; // after "Open data, of the file: '<path>', fails : ", before the code's text
    };
    const Case cases[] = {
        {"a directory", [&] { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); },
         "not a regular file (it is a directory)"},
        {"a FIFO without a writer", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "not a regular file (it is a FIFO)"},
        {"a link to a character device", [&] { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); },
         "not a regular file (it is a character device)"},
        {"a dangling link", [&] { ASSERT_EQ(symlink((kDir + "nowhere").c_str(), path.c_str()), 0); },
         "No such file or directory (iostream error)"},
        {"nothing", [] {}, "No such file or directory (iostream error)"},
    };
    for (const Case& c : cases) {
        std::remove(path.c_str());
        c.make();
        const std::string wanted = "Open data, of the file: '" + path + "', fails : " + c.fault;
        const std::string message =
            test::messageOf<internal::IORecusiveError>([&] { RegularFile(path, "Open data"); });
        EXPECT_EQ(message.substr(0, wanted.size()), wanted) << c.label;
        std::remove(path.c_str());
    }
}

} // namespace
} // namespace orvel

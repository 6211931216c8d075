// The program's writers of user files keep the old file when a save fails:
// the results text of "Save As..." and "Save All..." (writeTextFile) and the
// locations file of the locations manager (writeSettingsFile). Each failure is played in a forked
// child over an existing file: a full disk (a file-size limit, SIGXFSZ
// ignored, so that the write itself fails), a writer killed by the kernel in
// the middle of a write (the same limit with SIGXFSZ at its default action)
// and a writer killed with SIGKILL while its temporary file exists.
#include "Location.h"
#include "SaveDialog.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// How a child may fail to write: nothing special, a file-size limit whose
// signal is ignored (the write returns an error, as on a full disk), or the
// same limit whose signal ends the process in the middle of the write.
enum class Limit { None, FullDisk, KilledAtLimit };

// Runs body in a forked child under the limit of `bytes` per file; the
// child's exit code is the body's result. Returns the wait status.
int runInChild(Limit limit, rlim_t bytes, const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (limit != Limit::None) {
            const rlimit fsize{bytes, bytes};
            setrlimit(RLIMIT_FSIZE, &fsize);
            std::signal(SIGXFSZ, limit == Limit::FullDisk ? SIG_IGN : SIG_DFL);
        }
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// The names in dir other than the target's.
QStringList othersThan(const QDir& dir, const QString& target) {
    QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(QFileInfo(target).fileName());
    return names;
}

// Whether process pid holds a file of folder open: the target itself, or a
// temporary file beside it (named, or unnamed as Linux's O_TMPFILE makes them,
// which shows as "<folder>/#<inode> (deleted)").
bool holdsFileIn(pid_t pid, const QString& folder) {
    const QDir fds(QString("/proc/%1/fd").arg(pid));
    const QByteArray prefix = QFile::encodeName(folder) + "/";
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t n = readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target);
        if (n > 0 && QByteArray(target, static_cast<int>(n)).startsWith(prefix))
            return true;
    }
    return false;
}

class ResultsFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("table.txt");
        // An existing saved table of 340,000 bytes, more than the limit.
        old = QByteArray(340000, 'o');
        writeBytes(path, old);
    }

    // A results text of `chars` characters, not all ASCII (written as UTF-8).
    static QString resultsText(int chars) {
        QString text(chars, QChar('n'));
        for (int i = 0; i < chars; i += 100)
            text[i] = QChar(0x00B0); // the degree sign
        return text;
    }

    QTemporaryDir dir;
    QString path;
    QByteArray old;
};

TEST_F(ResultsFile, ASuccessfulSaveReplacesTheWholeFile) {
    EXPECT_TRUE(writeTextFile(path, "12.5\xC2\xB0\n"));
    EXPECT_EQ(readAll(path), QByteArray("12.5\xC2\xB0\n"));
    EXPECT_TRUE(othersThan(QDir(dir.path()), path).isEmpty());
}

TEST_F(ResultsFile, AFileThatCannotBeCreatedIsReportedAndNothingIsLeft) {
    // A path below a regular file cannot be created, whoever runs the test.
    EXPECT_FALSE(writeTextFile(path + "/below.txt", "x"));
    EXPECT_EQ(readAll(path), old);
}

TEST_F(ResultsFile, AFullDiskLeavesTheOldFileAndReportsTheFailure) {
    const int status =
        runInChild(Limit::FullDisk, 65536, [&] { return writeTextFile(path, resultsText(400000)) ? 1 : 0; });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "writeTextFile reported success on a full disk";
    EXPECT_EQ(readAll(path), old);
    EXPECT_TRUE(othersThan(QDir(dir.path()), path).isEmpty()) << "the temporary file was left behind";
}

TEST_F(ResultsFile, AWriterKilledInTheMiddleOfAWriteLeavesTheOldFile) {
    const int status = runInChild(Limit::KilledAtLimit, 65536,
                                  [&] { return writeTextFile(path, resultsText(400000)) ? 1 : 0; });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(readAll(path), old);
}

TEST_F(ResultsFile, AWriterKilledWhileItsTemporaryFileExistsLeavesTheOldFile) {
    const QString text = resultsText(60000000); // a big table: its writing takes a while
    const pid_t pid = fork();
    if (pid == 0)
        _exit(writeTextFile(path, text) ? 0 : 1);
    // Kill the writer as soon as the save has begun: it holds a file of the
    // folder open, or the target itself has changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool begun = false;
    while (!begun && std::chrono::steady_clock::now() < deadline) {
        begun = holdsFileIn(pid, dir.path()) || QFileInfo(path).size() != old.size();
        if (!begun)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(begun) << "the save never began";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it could be killed: " << status;
    EXPECT_EQ(readAll(path), old);
}

// The locations file (writeSettingsFile, as the locations manager saves it)
// goes through QSettings, which alone reports success on a full disk and
// leaves the file cut at the limit.
class LocationsFileWriter : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("places.dat");
        // Enough places that their file (about 4.5 kB) is larger than the limit.
        QByteArray text;
        for (int i = 0; i < 60; ++i)
            text += "[Place " + QByteArray::number(i) + "]\naltitude=" + QByteArray::number(i) +
                    "\nlatitude=45 0 0 N\nlongitude=5 30 0 E\n\n";
        old = text;
        writeBytes(path, old);
    }

    // Writes the file anew with one place less, as the locations manager saves
    // it: 0 when the write reported a failure, 1 when it succeeded. (The
    // child does not open the manager itself: a forked child of a program
    // with windows may hang in them.)
    static int saveOnePlaceLess(const QString& path) {
        const bool saved = writeSettingsFile(path, [](QSettings& file) {
            for (int i = 1; i < 60; ++i) {
                file.beginGroup(QString("Place %1").arg(i));
                file.setValue("altitude", static_cast<double>(i));
                file.setValue("longitude", "5 30 0 E");
                file.setValue("latitude", "45 0 0 N");
                file.endGroup();
            }
        });
        return saved ? 1 : 0;
    }

    QTemporaryDir dir;
    QString path;
    QByteArray old;
};

TEST_F(LocationsFileWriter, AFullDiskLeavesTheOldFileAndReportsTheFailure) {
    const int status = runInChild(Limit::FullDisk, 2048, [&] { return saveOnePlaceLess(path); });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
    EXPECT_EQ(readAll(path), old);
    EXPECT_TRUE(othersThan(QDir(dir.path()), path).isEmpty()) << "a temporary file was left behind";
}

TEST_F(LocationsFileWriter, AWriterKilledInTheMiddleOfAWriteLeavesTheOldFile) {
    const int status = runInChild(Limit::KilledAtLimit, 2048, [&] { return saveOnePlaceLess(path); });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(readAll(path), old);
}

TEST_F(LocationsFileWriter, AWriteWithoutFailureStillReplacesTheFile) {
    const int status = runInChild(Limit::None, 0, [&] { return saveOnePlaceLess(path); });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readLocations(path).size(), 59);
    EXPECT_TRUE(othersThan(QDir(dir.path()), path).isEmpty()) << "a temporary file was left behind";
}

} // namespace

#include "common/files/SafeFileReplace.h"

#include "testing/ChildProcess.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Filled(std::size_t size, std::uint8_t value)
{
    return Bytes(size, value);
}

SafeReplaceTransform SetTo(Bytes bytes)
{
    return [bytes](const Bytes&, Bytes& out) {
        out = bytes;
        return true;
    };
}

bool AnyCheck(const Bytes&, const Bytes&)
{
    return true;
}

// The files of the folder other than the ones named.
int CountTemporaryFiles(const fs::path& folder)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().extension() == ".tmp";
    return count;
}

// Child jobs: the test executable started again with
// PIXORY_SAFE_REPLACE_CHILD="<job> <path>".
//   loop    rewrites the file with 256 KiB of 'A', then of 'B', for ever
//   fsize   under a 64 KiB file size limit, tries to write 1 MiB; exits
//           with the status
//   count   adds one to the decimal number in the file, 200 times
constexpr std::size_t kLoopSize = 256 * 1024;

int RunChildJob()
{
    const char* job = std::getenv("PIXORY_SAFE_REPLACE_CHILD");
    if (!job)
        return 0;
    const std::string text = job;
    const std::string kind = text.substr(0, text.find(' '));
    const std::string path = text.substr(text.find(' ') + 1);
    if (kind == "loop") {
        for (std::uint8_t value = 'A';; value = value == 'A' ? 'B' : 'A')
            SafeReplaceFileContents(path, SetTo(Filled(kLoopSize, value)), AnyCheck);
    }
    if (kind == "fsize") {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(static_cast<int>(SafeReplaceFileContents(path, SetTo(Filled(1 << 20, 'Z')), AnyCheck)));
    }
    if (kind == "count") {
        for (int i = 0; i < 200; ++i) {
            const auto status = SafeReplaceFileContents(
                path,
                [](const Bytes& old, Bytes& out) {
                    const long value = std::strtol(std::string(old.begin(), old.end()).c_str(), nullptr, 10);
                    const std::string next = std::to_string(value + 1);
                    out.assign(next.begin(), next.end());
                    return true;
                },
                AnyCheck);
            if (status != SafeReplaceStatus::kOk)
                _exit(1);
        }
        _exit(0);
    }
    _exit(99);
}

[[maybe_unused]] const int kChildJob = RunChildJob();

std::string ChildEntry(const std::string& job, const fs::path& path)
{
    return "PIXORY_SAFE_REPLACE_CHILD=" + job + " " + path.string();
}

}  // namespace

TEST(SafeFileReplace, ReplacesContentsKeepsPermissionsAndLeavesNoTemporaryFile)
{
    testing_support::ScopedTempDir dir;
    const fs::path file = dir / "photo.jpg";
    WriteFile(file, Filled(10, 'a'));
    chmod(file.c_str(), 0640);

    EXPECT_EQ(SafeReplaceFileContents(file.string(), SetTo(Filled(20, 'b')), AnyCheck), SafeReplaceStatus::kOk);
    EXPECT_EQ(ReadFile(file), Filled(20, 'b'));
    struct stat info{};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(CountTemporaryFiles(dir.Path()), 0);
}

TEST(SafeFileReplace, EveryFailureLeavesTheOriginalAndNoTemporaryFile)
{
    testing_support::ScopedTempDir dir;
    const fs::path file = dir / "photo.jpg";
    const Bytes original = Filled(100, 'o');
    auto refuse = [](const Bytes&, Bytes&) { return false; };
    auto rejectCheck = [](const Bytes&, const Bytes&) { return false; };

    struct Case {
        const char* name;
        SafeReplaceTransform transform;
        SafeReplaceCheck check;
        SafeReplaceStatus expected;
    } cases[] = {
        {"transform gives up", refuse, AnyCheck, SafeReplaceStatus::kTransformFailed},
        {"check rejects what was written", SetTo(Filled(5, 'n')), rejectCheck, SafeReplaceStatus::kVerifyFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(file, original);
        EXPECT_EQ(SafeReplaceFileContents(file.string(), c.transform, c.check), c.expected);
        EXPECT_EQ(ReadFile(file), original);
        EXPECT_EQ(CountTemporaryFiles(dir.Path()), 0);
    }
}

TEST(SafeFileReplace, MissingFileIsReportedOrCreatedOnRequest)
{
    testing_support::ScopedTempDir dir;
    const fs::path file = dir / "IMG_1.CR2.xmp";
    EXPECT_EQ(SafeReplaceFileContents(file.string(), SetTo(Filled(3, 'x')), AnyCheck), SafeReplaceStatus::kNotFound);
    EXPECT_FALSE(fs::exists(file));

    SafeReplaceOptions create;
    create.createMissing = true;
    EXPECT_EQ(SafeReplaceFileContents(
                  file.string(),
                  [](const Bytes& old, Bytes& out) {
                      out = old;
                      out.push_back('x');
                      return true;
                  },
                  AnyCheck, create),
              SafeReplaceStatus::kOk);
    EXPECT_EQ(ReadFile(file), Filled(1, 'x'));
}

TEST(SafeFileReplace, ReadOnlyFileOrFolderIsRefusedUntouched)
{
    testing_support::ScopedTempDir dir;
    const fs::path folder = dir / "locked";
    fs::create_directory(folder);
    const fs::path inFolder = folder / "a.png";
    const fs::path readOnly = dir / "b.png";
    WriteFile(inFolder, Filled(8, '1'));
    WriteFile(readOnly, Filled(8, '2'));
    chmod(readOnly.c_str(), 0444);
    chmod(folder.c_str(), 0555);

    EXPECT_EQ(SafeReplaceFileContents(readOnly.string(), SetTo(Filled(1, 'x')), AnyCheck),
              SafeReplaceStatus::kReadOnly);
    EXPECT_EQ(SafeReplaceFileContents(inFolder.string(), SetTo(Filled(1, 'x')), AnyCheck),
              SafeReplaceStatus::kReadOnly);
    EXPECT_EQ(ReadFile(readOnly), Filled(8, '2'));
    EXPECT_EQ(ReadFile(inFolder), Filled(8, '1'));
    chmod(folder.c_str(), 0755);
}

TEST(SafeFileReplace, SymbolicLinkStaysAndTheFileItNamesIsReplaced)
{
    testing_support::ScopedTempDir dir;
    fs::create_directory(dir / "real");
    const fs::path real = dir / "real" / "photo.tif";
    const fs::path link = dir / "photo.tif";
    WriteFile(real, Filled(4, 'r'));
    fs::create_symlink(real, link);

    EXPECT_EQ(SafeReplaceFileContents(link.string(), SetTo(Filled(6, 'n')), AnyCheck), SafeReplaceStatus::kOk);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(real), Filled(6, 'n'));
    EXPECT_EQ(CountTemporaryFiles(dir / "real"), 0);

    // A link that leads nowhere is never turned into a file.
    const fs::path dangling = dir / "gone.tif";
    fs::create_symlink(dir / "missing.tif", dangling);
    SafeReplaceOptions create;
    create.createMissing = true;
    EXPECT_NE(SafeReplaceFileContents(dangling.string(), SetTo(Filled(1, 'x')), AnyCheck, create),
              SafeReplaceStatus::kOk);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_FALSE(fs::exists(dir / "missing.tif"));
}

TEST(SafeFileReplace, FileSizeLimitFailsTheWriteAndKeepsTheOriginal)
{
    testing_support::ScopedTempDir dir;
    const fs::path file = dir / "big.jpg";
    WriteFile(file, Filled(1000, 'o'));
    testing_support::ChildProcess child({ChildEntry("fsize", file)});
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.ExitCode(std::chrono::seconds(30)), static_cast<int>(SafeReplaceStatus::kWriteFailed));
    EXPECT_EQ(ReadFile(file), Filled(1000, 'o'));
    EXPECT_EQ(CountTemporaryFiles(dir.Path()), 0);
}

// A writer killed at any moment leaves the whole old or the whole new
// contents; left-over temporary files are allowed.
TEST(SafeFileReplace, KillNineAtRandomMomentsNeverLeavesAMixture)
{
    testing_support::ScopedTempDir dir;
    const fs::path file = dir / "photo.jpg";
    WriteFile(file, Filled(kLoopSize, 'A'));
    std::mt19937 random(24);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    for (int round = 0; round < 100; ++round) {
        testing_support::ChildProcess child({ChildEntry("loop", file)});
        ASSERT_TRUE(child.Started());
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        child.Signal(SIGKILL);
        int status = 0;
        ASSERT_TRUE(child.Wait(status, std::chrono::seconds(10)));
        const Bytes now = ReadFile(file);
        ASSERT_TRUE(now == Filled(kLoopSize, 'A') || now == Filled(kLoopSize, 'B')) << "round " << round;
    }
}

TEST(SafeFileReplace, TwoWritingProcessesLoseNoUpdate)
{
    testing_support::ScopedTempDir dir;
    const fs::path file = dir / "counter";
    WriteFile(file, Bytes{'0'});
    testing_support::ChildProcess first({ChildEntry("count", file)});
    testing_support::ChildProcess second({ChildEntry("count", file)});
    EXPECT_EQ(first.ExitCode(std::chrono::seconds(60)), 0);
    EXPECT_EQ(second.ExitCode(std::chrono::seconds(60)), 0);
    const Bytes now = ReadFile(file);
    EXPECT_EQ(std::string(now.begin(), now.end()), "400");
    EXPECT_EQ(CountTemporaryFiles(dir.Path()), 0);
}

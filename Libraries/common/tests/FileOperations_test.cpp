// Folder trees, unique names and safe replacement against a real temp folder.
#include "common/files/FileInfo.h"
#include "common/files/FileMove.h"
#include "common/files/ReplaceFile.h"
#include "common/files/UniqueFileName.h"
#include "common/paths/DirectoryTree.h"
#include "common/paths/PathHelpers.h"
#include "common/paths/ShortPaths.h"
#include "platform/CodePages.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

class FileOperations : public ::testing::Test {
 protected:
  std::wstring Wide(const std::string& name) const {
    return Utf8ToWide((temp_ / name).string());
  }
  void Touch(const std::string& name, const std::string& content = "x") const {
    std::ofstream(temp_ / name) << content;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(temp_ / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) const { return fs::exists(fs::symlink_status(temp_ / name)); }

  testing_support::ScopedTempDir temp_;
};

TEST_F(FileOperations, CreateDirectoryTreeMakesEveryLevel) {
  EXPECT_EQ(CreateDirectoryTree(Wide("a b/c\\d/\u00E9t\u00E9").c_str()), 1);
  EXPECT_TRUE(fs::is_directory(temp_ / "a b/c\\d/\u00E9t\u00E9"));
  // Everything already there.
  EXPECT_EQ(CreateDirectoryTree(Wide("a b/c\\d").c_str()), 1);
  // Doubled separators vanish.
  EXPECT_EQ(CreateDirectoryTree(Wide("x//y/").c_str()), 1);
  EXPECT_TRUE(fs::is_directory(temp_ / "x/y"));
  // A component that is a file stops the walk.
  Touch("file");
  EXPECT_EQ(CreateDirectoryTree(Wide("file/sub").c_str()), 0);

  int reported = 0;
  static int* counter = nullptr;
  counter = &reported;
  SetFolderErrorReporter([](const wchar_t* caption, int) {
    EXPECT_STREQ(caption, L"New Folder Failed");
    ++*counter;
  });
  EXPECT_FALSE(CreateFolderWithMessage(Wide("file/sub").c_str(), TRUE));
  EXPECT_EQ(reported, 0);
  EXPECT_FALSE(CreateFolderWithMessage(Wide("file/sub").c_str(), FALSE));
  EXPECT_EQ(reported, 1);
  SetFolderErrorReporter(nullptr);
  EXPECT_TRUE(CreateFolderPathA((temp_ / "n1/n2").string().c_str()));
  EXPECT_TRUE(fs::is_directory(temp_ / "n1/n2"));
}

TEST_F(FileOperations, CreatePathFoldersAnswersForTheLastFolder) {
  EXPECT_TRUE(CreatePathFolders(Wide("p/q/r/").c_str()));
  EXPECT_TRUE(fs::is_directory(temp_ / "p/q/r"));
  EXPECT_FALSE(CreatePathFolders(Wide("p/q/r").c_str()));
}

TEST_F(FileOperations, DeleteFolderTreeRemovesContentsButNotLinkTargets) {
  EXPECT_TRUE(DeleteFolderTree(Wide("missing").c_str()));
  fs::create_directories(temp_ / "tree/sub/deeper");
  Touch("tree/sub/deeper/f.jpg");
  Touch("tree/top.txt");
  fs::create_directories(temp_ / "keep");
  Touch("keep/precious");
  fs::create_directory_symlink(temp_ / "keep", temp_ / "tree/link");
  EXPECT_TRUE(DeleteFolderTree(Wide("tree").c_str()));
  EXPECT_FALSE(Exists("tree"));
  EXPECT_TRUE(Exists("keep/precious"));
}

TEST_F(FileOperations, MakeUniqueFileNameCountsUp) {
  struct Case {
    std::vector<std::string> existing;
    std::string path;
    bool prefixMode;
    std::string expected;
  };
  const Case cases[] = {
      {{}, "free.jpg", false, "free.jpg"},
      {{"photo.jpg"}, "photo.jpg", false, "photo_2.jpg"},
      {{"photo.jpg", "photo_2.jpg"}, "photo.jpg", false, "photo_3.jpg"},
      {{"photo_7.jpg"}, "photo_7.jpg", false, "photo_8.jpg"},
      {{"IMG_0012.jpg"}, "IMG_0012.jpg", false, "IMG_13.jpg"},
      {{"1234.jpg"}, "1234.jpg", false, "1234_2.jpg"},
      {{"x.y/readme"}, "x.y/readme", false, "x.y/readme_2"},
      {{"photo.jpg.xmp"}, "photo.jpg", true, "photo_2.jpg"},
      {{"photo.jpg.xmp"}, "photo.jpg", false, "photo.jpg"},
      {{"[1] a.jpg", "[1] a_2.jpg"}, "[1] a.jpg", true, "[1] a_3.jpg"},
      {{"\u00E9t\u00E9 b.png"}, "\u00E9t\u00E9 b.png", false, "\u00E9t\u00E9 b_2.png"},
  };
  int round = 0;
  for (const auto& c : cases) {
    fs::path folder = temp_ / std::to_string(++round);
    fs::create_directories(folder / "x.y");
    for (const auto& name : c.existing) std::ofstream(folder / name) << "x";
    wchar_t out[kMaxPathChars];
    ASSERT_TRUE(MakeUniqueFileName(Utf8ToWide((folder / c.path).string()).c_str(), out, 0,
                                   c.prefixMode));
    EXPECT_EQ(WideToUtf8(out), (folder / c.expected).string());
  }
  wchar_t out[kMaxPathChars];
  Touch("a-b.txt");
  ASSERT_TRUE(MakeUniqueFileName(Wide("a-b.txt").c_str(), out, L'-', FALSE));
  EXPECT_EQ(WideToUtf8(out), (temp_ / "a-b-2.txt").string());
}

TEST_F(FileOperations, ReplaceFileWithBackup) {
  // No target yet: the new file is simply moved.
  Touch("new1", "one");
  EXPECT_TRUE(ReplaceFileWithBackup(Wide("target").c_str(), Wide("new1").c_str()));
  EXPECT_EQ(Read("target"), "one");
  EXPECT_FALSE(Exists("new1"));

  // Existing target, with the first two backup names taken.
  Touch("target.bak", "old backup");
  Touch("target.bak1", "older backup");
  Touch("new2", "two");
  EXPECT_TRUE(ReplaceFileWithBackup(Wide("target").c_str(), Wide("new2").c_str()));
  EXPECT_EQ(Read("target"), "two");
  EXPECT_FALSE(Exists("target.bak2"));
  EXPECT_EQ(Read("target.bak"), "old backup");

  // A missing new file leaves the old target in place.
  EXPECT_FALSE(ReplaceFileWithBackup(Wide("target").c_str(), Wide("absent").c_str()));
  EXPECT_EQ(Read("target"), "two");
  EXPECT_FALSE(Exists("target.bak2"));
}

TEST_F(FileOperations, RenameNoReplaceNeverOverwrites) {
  Touch("from", "new");
  Touch("to", "old");
  EXPECT_FALSE(RenameNoReplace((temp_ / "from").string(), (temp_ / "to").string()));
  EXPECT_EQ(Read("from"), "new");
  EXPECT_EQ(Read("to"), "old");
  EXPECT_TRUE(RenameNoReplace((temp_ / "from").string(), (temp_ / "free").string()));
  EXPECT_FALSE(Exists("from"));
  EXPECT_EQ(Read("free"), "new");
}

// A move to another file system copies through a temporary file beside the
// target; a file of the user's that looks like such a temporary is left alone.
TEST_F(FileOperations, MoveAcrossFileSystemsKeepsEveryOtherFile) {
  struct stat shm {}, temp {};
  if (stat("/dev/shm", &shm) != 0 || stat(temp_.Path().c_str(), &temp) != 0 || shm.st_dev == temp.st_dev)
    GTEST_SKIP() << "no second file system to move from";
  const fs::path source = fs::path("/dev/shm") / ("pixory-move-" + std::to_string(getpid()));
  std::ofstream(source) << "moved";
  Touch("photo.jpg.~move", "keep me");
  EXPECT_TRUE(MoveFilePath(source.string(), (temp_ / "photo.jpg").string()));
  EXPECT_FALSE(fs::exists(source));
  EXPECT_EQ(Read("photo.jpg"), "moved");
  EXPECT_EQ(Read("photo.jpg.~move"), "keep me");
  EXPECT_EQ(std::distance(fs::directory_iterator(temp_.Path()), fs::directory_iterator()), 2);
}

TEST_F(FileOperations, FileFacts) {
  Touch("sized", "12345");
  FILETIME written{};
  ULONGLONG size = 0;
  EXPECT_TRUE(GetFileTimeAndSize(Wide("sized").c_str(), &written, &size));
  EXPECT_EQ(size, 5u);
  struct stat info {};
  stat((temp_ / "sized").c_str(), &info);
  EXPECT_EQ(FileTimeToUInt64(written), FileTimeToUInt64(TimespecToFileTime(info.st_mtim)));
  EXPECT_TRUE(GetFileTimeAndSize(Wide("sized").c_str(), nullptr, nullptr));
  EXPECT_FALSE(GetFileTimeAndSize(Wide("absent").c_str(), &written, &size));
  // A named pipe in a folder must not block the question until a writer comes.
  ASSERT_EQ(mkfifo((temp_ / "pipe").c_str(), 0600), 0);
  EXPECT_TRUE(GetFileTimeAndSize(Wide("pipe").c_str(), nullptr, &size));
  EXPECT_EQ(size, 0u);
  fs::remove(temp_ / "pipe");

  EXPECT_TRUE(IsFolderWritable(Utf8ToWide(temp_.Path().string()).c_str()));
  EXPECT_EQ(std::distance(fs::directory_iterator(temp_.Path()), fs::directory_iterator()), 1);
  ULONGLONG freeBytes = 0, total = 0;
  EXPECT_TRUE(GetDiskSpace(Wide("not/yet/there").c_str(), &freeBytes, &total));
  EXPECT_GT(total, 0u);

  wchar_t expanded[kMaxPathChars];
  EXPECT_TRUE(ExpandShortPathName(L"/home/PROGRA~1/x", expanded));
  EXPECT_STREQ(expanded, L"/home/PROGRA~1/x");
  std::unique_ptr<char[]> narrow(GetShortOrLongPath(L"/f\u00FC/x"));
  EXPECT_STREQ(narrow.get(), "/f\xC3\xBC/x");
}

TEST_F(FileOperations, CreateTempFileNameUsesThePrivateTempFolder) {
  testing_support::ScopedEnv runtime("XDG_RUNTIME_DIR", temp_.Path().string());
  wchar_t out[kMaxPathChars];
  ASSERT_TRUE(CreateTempFileName(out, L"zvk"));
  std::string path = WideToUtf8(out);
  EXPECT_EQ(path.rfind((temp_ / "pixory/zvk").string(), 0), 0u) << path;
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::status(temp_ / "pixory").permissions() & fs::perms::all, fs::perms::owner_all);
}

}  // namespace

#include "common/files/DescriptionFile.h"

#include "platform/CodePages.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class DescriptionFileTest : public ::testing::Test {
 protected:
  void WriteFile(const std::string& content) {
    std::ofstream(path_, std::ios::binary) << content;
  }
  std::string ReadFile() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::wstring WidePath() const { return Utf8ToWide(path_.string()); }

  testing_support::ScopedTempDir temp_;
  fs::path path_ = temp_ / "descript.ion";
};

TEST_F(DescriptionFileTest, ReadsBareAndQuotedNames) {
  WriteFile(
      "a.jpg Sunset at the beach\r\n"
      "\"my photo.jpg\" x\r\n"
      "\"tight.jpg\"no space\n"
      "alone.jpg\r\n"
      "space.jpg \r\n"
      "\"unclosed.jpg text\r\n"
      " empty name\r\n");
  DescriptionFile file(WidePath().c_str(), FALSE, FALSE, TRUE);
  EXPECT_TRUE(file.IsLoaded());
  EXPECT_EQ(file.GetCount(), 3);
  EXPECT_STREQ(file.GetDescription("a.jpg"), "Sunset at the beach");
  EXPECT_STREQ(file.GetDescription("A.JPG"), "Sunset at the beach");
  EXPECT_STREQ(file.GetDescription("my photo.jpg"), "x");
  EXPECT_STREQ(file.GetDescription("tight.jpg"), "no space");
  EXPECT_EQ(file.GetDescription("alone.jpg"), nullptr);
  EXPECT_EQ(file.GetDescription("space.jpg"), nullptr);
}

TEST_F(DescriptionFileTest, RoundTripKeepsDescendingOrderAndQuotes) {
  WriteFile("alone.jpg\r\nz.jpg old\r\n");
  {
    DescriptionFile file(WidePath().c_str(), FALSE, FALSE, TRUE);
    file.SetDescription("b.jpg", "Bee");
    file.SetDescription("A.jpg", "Ay");
    file.SetDescription("c d.jpg", "with space");
    file.SetDescription("Z.JPG", "new");  // replaces z.jpg
  }
  EXPECT_EQ(ReadFile(),
            "Z.JPG new\r\n"
            "\"c d.jpg\" with space\r\n"
            "b.jpg Bee\r\n"
            "A.jpg Ay\r\n");
  DescriptionFile again(WidePath().c_str(), FALSE, FALSE, TRUE);
  EXPECT_EQ(again.GetCount(), 4);
  EXPECT_STREQ(again.GetDescription("c d.jpg"), "with space");
  EXPECT_FALSE(again.IsChanged());
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp_.Path()), fs::directory_iterator()), 1);
}

TEST_F(DescriptionFileTest, ReadingOnlyDoesNotRewrite) {
  WriteFile("a.jpg one\n");
  struct stat before {};
  stat(path_.c_str(), &before);
  {
    DescriptionFile file(WidePath().c_str(), FALSE, FALSE, TRUE);
    EXPECT_STREQ(file.GetDescription("a.jpg"), "one");
  }
  struct stat after {};
  stat(path_.c_str(), &after);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
  EXPECT_EQ(ReadFile(), "a.jpg one\n");
}

TEST_F(DescriptionFileTest, MissingFileAndExportReplaceOldContent) {
  {
    DescriptionFile missing(WidePath().c_str(), FALSE, FALSE, TRUE);
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(missing.GetCount(), 0);
  }
  EXPECT_FALSE(fs::exists(path_));
  WriteFile("old.jpg a very long old line that must not survive\r\n");
  {
    DescriptionFile exported(WidePath().c_str(), FALSE, FALSE, FALSE);
    exported.SetDescription("n.jpg", "N");
  }
  EXPECT_EQ(ReadFile(), "n.jpg N\r\n");
}

TEST_F(DescriptionFileTest, OemSwitchConvertsDescriptions) {
  {
    DescriptionFile file(WidePath().c_str(), FALSE, TRUE, FALSE);
    file.SetDescription("e.jpg", "caf\xE9");  // e acute in the ANSI code page
    EXPECT_STREQ(file.GetDescription("e.jpg"), "caf\x82");
  }
  EXPECT_EQ(ReadFile(), "e.jpg caf\x82\r\n");
}

TEST_F(DescriptionFileTest, OverlongLinesAreReadInPieces) {
  std::string longLine = "big.jpg " + std::string(DescriptionFile::kMaxLineChars, 'x');
  WriteFile(longLine + "\r\nsmall.jpg s\r\n");
  DescriptionFile file(WidePath().c_str(), FALSE, FALSE, TRUE);
  ASSERT_NE(file.GetDescription("big.jpg"), nullptr);
  EXPECT_EQ(std::string(file.GetDescription("big.jpg")).size(),
            static_cast<size_t>(DescriptionFile::kMaxLineChars) - 8);
  EXPECT_STREQ(file.GetDescription("small.jpg"), "s");
}

TEST_F(DescriptionFileTest, LineBreaksInsideAnEntryStayOnItsLine) {
  {
    DescriptionFile file(WidePath().c_str(), FALSE, FALSE, FALSE);
    file.SetDescription("a.jpg", "first line\r\nb.jpg not b's text\nthird");
    file.SetDescription("new\nline.jpg", "x");
  }
  EXPECT_EQ(ReadFile(),
            "\"new line.jpg\" x\r\n"
            "a.jpg first line  b.jpg not b's text third\r\n");
  DescriptionFile back(WidePath().c_str(), FALSE, FALSE, TRUE);
  EXPECT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetDescription("b.jpg"), nullptr);
  EXPECT_STREQ(back.GetDescription("a.jpg"), "first line  b.jpg not b's text third");
  EXPECT_STREQ(back.GetDescription("new line.jpg"), "x");
}

}  // namespace

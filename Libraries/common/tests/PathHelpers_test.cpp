#include "common/paths/PathHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Buffer() { return std::wstring(kMaxPathChars, L'#'); }
std::wstring Text(const std::wstring& buffer) { return std::wstring(buffer.c_str()); }

TEST(PathHelpers, SetFileExtension) {
  struct Case {
    const wchar_t* path;
    const wchar_t* extension;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"/dir.old/photo", L"jpg", L"/dir.old/photo.jpg"},
      {L"/a/b.tif", L"", L"/a/b"},
      {L"/a/b.tif", nullptr, L"/a/b"},
      {L"/a/b.tar.gz", L"zip", L"/a/b.tar.zip"},
      {L"/my pics/back\\slash.raw", L"dng", L"/my pics/back\\slash.dng"},
      {L"/Fotos/Gr\u00FC\u00DFe.jpeg", L"xmp", L"/Fotos/Gr\u00FC\u00DFe.xmp"},
  };
  for (const auto& c : cases) {
    std::wstring out = Buffer();
    EXPECT_TRUE(SetFileExtension(c.path, c.extension, out.data()));
    EXPECT_EQ(Text(out), c.expected) << c.path;
  }
  wchar_t inPlace[kMaxPathChars] = L"/x/y.png";
  SetFileExtension(inPlace, L"bmp", inPlace);
  EXPECT_STREQ(inPlace, L"/x/y.bmp");

  char narrow[kMaxPathChars];
  EXPECT_TRUE(SetFileExtensionA("/d.x/f\xC3\xA9.jpg", "tif", narrow));
  EXPECT_STREQ(narrow, "/d.x/f\xC3\xA9.tif");

  std::wstring tooLong(kMaxPathChars - 2, L'a');
  std::wstring out = Buffer();
  EXPECT_FALSE(SetFileExtension(tooLong.c_str(), L"jpg", out.data()));
}

TEST(PathHelpers, AppendAndHasFileExtension) {
  wchar_t out[kMaxPathChars] = L"untouched";
  AppendFileExtension(L"name.", L".xmp", out, kMaxPathChars);
  EXPECT_STREQ(out, L"name.xmp");
  AppendFileExtension(L"/a b/c", L"xmp", out, kMaxPathChars);
  EXPECT_STREQ(out, L"/a b/c.xmp");
  wcscpy(out, L"same");
  AppendFileExtension(L"abcd", L"xmp", out, 9);  // 4 + 3 + 1 is not below 9? it is 8 < 9
  EXPECT_STREQ(out, L"abcd.xmp");
  wcscpy(out, L"same");
  AppendFileExtension(L"abcde", L"xmp", out, 9);
  EXPECT_STREQ(out, L"same");
  AppendFileExtension(L"", L"xmp", out, kMaxPathChars);
  EXPECT_STREQ(out, L"same");

  struct Case {
    const wchar_t* path;
    const wchar_t* extension;
    bool expected;
  };
  const Case cases[] = {
      {L"/a/IMG.JPG", L"jpg", true},  {L"/a/IMG.JPG", L".jpg", true},
      {L"/a/IMG.jpeg", L"jpg", false}, {L"/a.jpg/IMG", L"jpg", false},
      {L"/a.jpg/IMG", L"", true},      {L"/a/IMG.jpg", nullptr, false},
      {L"/a/\u00C9T\u00C9.\u00C9", L"\u00E9", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasFileExtension(c.path, c.extension) != FALSE, c.expected) << c.path;
  }
}

TEST(PathHelpers, TrailingSeparatorCombineAndParent) {
  wchar_t path[kMaxPathChars] = L"/a\\b";
  SetTrailingBackslash(path, TRUE);
  EXPECT_STREQ(path, L"/a\\b/");
  SetTrailingBackslash(path, TRUE);
  EXPECT_STREQ(path, L"/a\\b/");
  SetTrailingBackslash(path, FALSE);
  EXPECT_STREQ(path, L"/a\\b");
  wchar_t empty[kMaxPathChars] = L"";
  SetTrailingBackslash(empty, TRUE);
  EXPECT_STREQ(empty, L"");

  struct CombineCase {
    const wchar_t* folder;
    const wchar_t* name;
    const wchar_t* expected;
  };
  const CombineCase combine[] = {
      {L"/home/u", L"a.jpg", L"/home/u/a.jpg"}, {L"/home/u/", L"a.jpg", L"/home/u/a.jpg"},
      {L"/home/u", L"/a.jpg", L"/home/u/a.jpg"}, {L"/", L"x", L"/x"},
      {L"/home/u", nullptr, L"/home/u"},         {L"", L"x y", L"x y"},
      {L"/w\\x", L"\u5199.png", L"/w\\x/\u5199.png"},
  };
  for (const auto& c : combine) {
    wchar_t out[kMaxPathChars];
    CombinePath(out, c.folder, c.name);
    EXPECT_STREQ(out, c.expected);
  }

  struct ParentCase {
    const wchar_t* path;
    const wchar_t* expected;
    bool removed;
  };
  const ParentCase parents[] = {
      {L"/a/b.c", L"/a", true}, {L"/a", L"/", true},   {L"/", L"/", false},
      {L"a/", L"a", true},      {L"name", L"", true},  {L"", L"", false},
      {L"/my dir/x\\y", L"/my dir", true},
  };
  for (const auto& c : parents) {
    wchar_t out[kMaxPathChars];
    EXPECT_EQ(GetParentPath(c.path, out) != FALSE, c.removed) << c.path;
    EXPECT_STREQ(out, c.expected);
  }
}

TEST(PathHelpers, RootsAndSplitting) {
  wchar_t root[kMaxPathChars] = L"/home/user/a";
  EXPECT_TRUE(GetRootPath(root));
  EXPECT_STREQ(root, L"/");
  wchar_t relative[kMaxPathChars] = L"rel/x";
  EXPECT_FALSE(GetRootPath(relative));
  EXPECT_STREQ(relative, L"rel/x");
  EXPECT_TRUE(IsDriveRootPath(L"/"));
  EXPECT_FALSE(IsDriveRootPath(L"/a"));
  EXPECT_FALSE(IsDriveRootPath(L"C:\\"));
  EXPECT_FALSE(IsDriveRootPath(L""));

  struct Case {
    const wchar_t* path;
    int mode;
    const wchar_t* folder;
    const wchar_t* name;
  };
  const Case cases[] = {
      {L"//srv/share/dir", -1, L"//srv", L"share/dir"},
      {L"a/b/c", -1, L"a", L"b/c"},
      {L"a/b/c", 0, L"a/b", L"c"},
      {L"plain", -1, L"plain", L""},
      {L"plain", 0, L"", L"plain"},
      {L"/x y/a\\b.jpg", 1, L"/x y", L"a\\b.jpg"},
  };
  for (const auto& c : cases) {
    wchar_t folder[kMaxPathChars], name[kMaxPathChars];
    SplitPath(c.path, folder, name, c.mode);
    EXPECT_STREQ(folder, c.folder) << c.path;
    EXPECT_STREQ(name, c.name) << c.path;
  }
  char folderA[kMaxPathChars], nameA[kMaxPathChars];
  SplitPathA("/f\xC3\xBC/n.jpg", folderA, nameA, 0);
  EXPECT_STREQ(folderA, "/f\xC3\xBC");
  EXPECT_STREQ(nameA, "n.jpg");
}

TEST(PathHelpers, MatchWildcard) {
  struct Case {
    const wchar_t* text;
    const wchar_t* pattern;
    bool expected;
  };
  const Case cases[] = {
      {L"IMG_1.jpg", L"IMG_[0-9]*.jpg", true},
      {L"IMG_a.jpg", L"IMG_[0-9]*.jpg", false},
      {L"bx", L"[!a]x", true},
      {L"ax", L"[!a]x", false},
      {L"a*", L"a\\*", true},
      {L"ab", L"a\\*", false},
      {L"", L"*", true},
      {L"abc", L"*", true},
      {L"abc", L"abc*", true},
      {L"abc", L"ab", false},
      {L"ab", L"abc", false},
      {L"", L"", true},
      {L"a", L"", false},
      {L"", L"?", false},
      {L"a", L"[a", false},
      {L"-", L"[a-]", true},
      {L"b", L"[a-c]", true},
      {L"A.JPG", L"*.jpg", false},
      {L"x.tar.gz", L"*.gz", true},
      {L"photo [1].jpg", L"photo \\[1\\].jpg", true},
      {L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", L"*a*a*a*a*a*a*a*a*a*b", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchWildcard(c.text, c.pattern) != FALSE, c.expected)
        << "text '" << std::string(c.text, c.text + wcslen(c.text)) << "'";
  }
}

}  // namespace

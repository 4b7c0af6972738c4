#include "common/develop/DevelopParamText.h"

#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr wchar_t kBase[] =
    L"<parameters>\n"
    L"\t\t<int id=\"WBTemperature\">5000</int>\n"
    L"\t\t<float id=\"Point1_Y\">0.25</float>\n"
    L"\t</parameters>\n";

int CountOf(const std::wstring& text, const std::wstring& part) {
  int count = 0;
  for (auto p = text.find(part); p != std::wstring::npos; p = text.find(part, p + 1)) ++count;
  return count;
}

}  // namespace

TEST(DevelopParamTextTest, CroppedRotatedSizeIsInsertedOnceThenReplaced) {
  DevelopParamText text(L"<parameters>\n\t</parameters>");
  int width = -1, height = -1;
  EXPECT_FALSE(text.GetCroppedRotatedSize(&width, &height));
  text.SetCroppedRotatedSize(640, 480);
  EXPECT_EQ(text.GetText(),
            L"<parameters>\n\t"
            L"\t\t<int id=\"CroppedRotatedWidth\">640</int>\n"
            L"\t\t<int id=\"CroppedRotatedHeight\">480</int>\n"
            L"</parameters>");
  text.SetCroppedRotatedSize(1024, -768);
  EXPECT_TRUE(text.GetCroppedRotatedSize(&width, &height));
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, -768);
  EXPECT_EQ(CountOf(text.GetText(), L"\n"), 3);

  DevelopParamText widthOnly(L"<parameters>\n<int id=\"CroppedRotatedWidth\">5</int></parameters>");
  height = 9;
  EXPECT_FALSE(widthOnly.GetCroppedRotatedSize(&width, &height));
  EXPECT_EQ(width, 5);
  EXPECT_EQ(height, 0);
}

TEST(DevelopParamTextTest, IntegerPrimitives) {
  const std::wstring tag = DevelopParamText::IntTag(L"Rotation");
  DevelopParamText text(L"xx<int id=\"Rotation\">12abc</int><int id=\"Rotation\">7</int>");
  EXPECT_EQ(text.GetIntValue(tag), 12);
  EXPECT_TRUE(text.SetIntValue(tag, -90));
  EXPECT_EQ(text.GetText(), L"xx<int id=\"Rotation\">-90</int><int id=\"Rotation\">7</int>");

  // A tag at the very start is not read, though it can be replaced.
  DevelopParamText atStart(L"<int id=\"Rotation\">3</int>");
  EXPECT_EQ(atStart.GetIntValue(tag), 0);
  DevelopParamText noEnd(L"..<int id=\"Rotation\">3");
  EXPECT_EQ(noEnd.GetIntValue(tag), 0);
  EXPECT_FALSE(noEnd.SetIntValue(tag, 1));
  EXPECT_FALSE(noEnd.InsertIntValue(tag, 1));
  DevelopParamText endAtStart(L"</parameters>");
  EXPECT_FALSE(endAtStart.InsertIntValue(tag, 1));

  for (const wchar_t* tiny : {L"", L"<"}) {
    DevelopParamText small(tiny);
    EXPECT_FALSE(small.SetIntValue(tag, 1));
    EXPECT_FALSE(small.InsertIntValue(tag, 1));
    EXPECT_FALSE(small.InsertFloatValue(DevelopParamText::FloatTag(L"X"), 1));
    small.ResetGeometry();
    small.SetWhiteBalance(1, 2);
    EXPECT_EQ(small.GetText(), tiny);
  }
}

TEST(DevelopParamTextTest, WhiteBalanceEdits) {
  DevelopParamText text(kBase);
  int temperature = 0, tint = 9;
  EXPECT_TRUE(text.GetWhiteBalance(&temperature, &tint));
  EXPECT_EQ(temperature, 5000);
  EXPECT_EQ(tint, 0);
  EXPECT_EQ(text.GetUseMultipliersForAsShotWhiteBalance(), 0);

  text.SetWhiteBalance(5500, 10);
  EXPECT_EQ(text.GetText(),
            L"<parameters>\n"
            L"\t\t<int id=\"WBTemperature\">5500</int>\n"
            L"\t\t<float id=\"Point1_Y\">0.25</float>\n"
            L"\t\t\t<int id=\"ApplyWB\">1</int>\n"
            L"\t\t<int id=\"WBTint\">10</int>\n"
            L"\t\t<int id=\"UseMultipliersForAsShotWhiteBalance\">0</int>\n"
            L"</parameters>\n");
  EXPECT_TRUE(text.GetWhiteBalance(&temperature, &tint));
  EXPECT_EQ(tint, 10);
  EXPECT_EQ(text.GetIntValue(DevelopParamText::IntTag(L"ApplyWB")), 1);

  DevelopParamText none(L"<parameters></parameters>");
  EXPECT_FALSE(none.GetWhiteBalance(&temperature, &tint));
  EXPECT_EQ(temperature, 0);
}

TEST(DevelopParamTextTest, ResetGeometryAddsTwentyOneLinesOnce) {
  DevelopParamText text(kBase);
  text.ResetGeometry();
  const std::wstring once = text.GetText();
  // Point1_Y existed and is replaced in place; the other 20 settings are new.
  EXPECT_EQ(CountOf(once, L"\n"), 4 + 20);
  EXPECT_NE(once.find(L"<float id=\"Point1_Y\">0.500000</float>"), std::wstring::npos);
  const std::size_t first = once.find(L"Point0_X\">0.000000</float>");
  const std::size_t last = once.find(L"CroppedRotatedHeight\">0</int>");
  ASSERT_NE(first, std::wstring::npos);
  ASSERT_NE(last, std::wstring::npos);
  EXPECT_LT(first, once.find(L"Point7_X\">0.500000</float>"));
  EXPECT_LT(once.find(L"Point7_Y"), once.find(L"Straighten"));
  EXPECT_LT(once.find(L"Rotation"), last);
  text.ResetGeometry();
  EXPECT_EQ(text.GetText(), once);

  DevelopParamText empty(L"<parameters>\n</parameters>");
  empty.ResetGeometry();
  EXPECT_EQ(CountOf(empty.GetText(), L"\n"), 1 + 21);
}

TEST(DevelopParamTextTest, TagsWithOtherSpellingAreNotFound) {
  DevelopParamText text(L"<parameters>\n<int id='WBTint'>3</int>\n</parameters>");
  EXPECT_FALSE(text.SetIntValue(DevelopParamText::IntTag(L"WBTint"), 4));
  text.SetWhiteBalance(1, 4);
  EXPECT_EQ(CountOf(text.GetText(), L"WBTint"), 2);
  EXPECT_TRUE(text.SetFloatValue(DevelopParamText::FloatTag(L"X"), 0.5f) == false);
  EXPECT_TRUE(text.InsertFloatValue(DevelopParamText::FloatTag(L"X"), 0.5f));
  EXPECT_NE(text.GetText().find(L"\t\t<float id=\"X\">0.500000</float>\n</parameters>"),
            std::wstring::npos);
}

TEST(DevelopParamTextTest, LoadDefaultCurve) {
  testing_support::ScopedTempDir dir;
  DevelopParamText text;
  const std::wstring folder(dir.Path().wstring());
  EXPECT_EQ(text.LoadDefaultCurve(folder.c_str()), L"");

  std::filesystem::create_directory(dir.Path() / "RAW Defaults");
  {
    std::ofstream file(dir.Path() / "RAW Defaults" / "BrightnessContrastDefaultCurve.xml",
                       std::ios::binary);
    // Byte-order mark, "<c>", an odd trailing byte.
    const char bytes[] = {'\xFF', '\xFE', '<', 0, 'c', 0, '>', 0, 'x'};
    file.write(bytes, sizeof bytes);
  }
  EXPECT_EQ(text.LoadDefaultCurve(folder.c_str()), L"<c>");
  EXPECT_EQ(text.GetDefaultCurve(), L"<c>");
  EXPECT_EQ(text.LoadDefaultCurve(nullptr), L"");
}

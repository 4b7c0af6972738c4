#include "imaging/names/AdjustmentLayerNames.h"

#include "common/xml/XMLParser.h"
#include "common/xml/XmlVersion.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(AdjustmentLayerNamesTest, Lookups) {
  struct Case {
    const wchar_t* name;
    int type;  // 0: not a kind
  };
  const Case cases[] = {{L"AdjustmentLayerExposure", 1},   {L"AdjustmentLayerCurves", 5},
                        {L"AdjustmentLayerLCE", 20},       {L"AdjustmentLayerLowLight", 27},
                        {L"adjustmentLayerCurves", 0},     {L"AdjustmentLayerSetting", 0},
                        {L"Curves", 0},                    {L"", 0}};
  for (const Case& c : cases) {
    const AdjustmentLayerKindEntry* kind = FindAdjustmentLayerKindByName(c.name);
    EXPECT_EQ(kind ? kind->typeNumber : 0, c.type) << c.name;
  }
  EXPECT_STREQ(FindAdjustmentLayerKindByType(27)->name, AdjustmentLayerNames::LowLight);
  EXPECT_EQ(FindAdjustmentLayerKindByType(0), nullptr);
  EXPECT_EQ(FindAdjustmentLayerKindByType(28), nullptr);
  std::set<std::wstring> names;
  int expectedType = 1;
  for (const AdjustmentLayerKindEntry& kind : GetAdjustmentLayerKindTable()) {
    EXPECT_TRUE(names.insert(kind.name).second);
    EXPECT_EQ(kind.typeNumber, expectedType++);
    EXPECT_EQ(FindAdjustmentLayerKindByType(kind.typeNumber), &kind);
  }
  EXPECT_EQ(names.size(), 27u);
  EXPECT_STREQ(AdjustmentLayerNames::Setting, AdjustmentLayerNames::PagePropertiesSetting);
}

// The wrapper holds one settings element; the reader picks the kind from the
// first child's name and the kind checks its own element's name and version.
TEST(AdjustmentLayerNamesTest, WrapperWrittenAndReadBack) {
  struct Case {
    UINT major;
    bool accepted;
  };
  for (const Case& c : {Case{1, true}, Case{2, false}}) {
    zvk::CXMLParser parser;
    parser.NewDocument(true);
    CXMLNode* wrapper = CXMLNode::AddChild(parser.GetRoot(), AdjustmentLayerNames::Setting);
    CXMLNode* settings = CXMLNode::AddChild(wrapper, AdjustmentLayerNames::Curves);
    WriteXmlVersionAttribute(settings, c.major, 0);
    CXMLNode::WriteIntArray(settings, L"Points", {0, 64, 255});
    std::wstring text;
    parser.ToXmlString(text);

    zvk::CXMLParser reread;
    ASSERT_TRUE(reread.ParseText(text.c_str()));
    CXMLNode* readWrapper = reread.GetRoot()->FindChild(AdjustmentLayerNames::Setting);
    ASSERT_NE(readWrapper, nullptr);
    ASSERT_GT(readWrapper->GetChildCount(), 0);
    CXMLNode* first = readWrapper->Children().front().get();
    const AdjustmentLayerKindEntry* kind = FindAdjustmentLayerKindByName(first->GetName());
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->typeNumber, 5);
    UINT major = 0, minor = 0;
    EXPECT_EQ(ReadXmlVersionAttribute(first, kind->name, kAdjustmentLayerSettingsMajorVersion,
                                      &major, &minor) != 0,
              c.accepted);
    std::vector<INT> points;
    ASSERT_TRUE(first->ReadIntArray(L"Points", points));
    EXPECT_EQ(points, (std::vector<INT>{0, 64, 255}));
  }
}

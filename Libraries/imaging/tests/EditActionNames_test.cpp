#include "imaging/names/EditActionNames.h"

#include "common/xml/XMLParser.h"
#include "common/xml/XmlVersion.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

TEST(EditActionNamesTest, LookupsByName) {
  struct Case {
    const wchar_t* name;
    bool found;
    EditActionFamily family;
    int type;
  };
  using enum EditActionFamily;
  const Case cases[] = {
      {L"SetLayerBlendMode", true, Layer, 12},  {L"setLayerBlendMode", false, Layer, 0},
      {L"SetLayerBlendMode ", false, Layer, 0}, {L"", false, Layer, 0},
      {L"Gloom", true, Effect, 111},            {L"Dehaze", true, Effect, 112},
      {L"Painting", true, Effect, 40},          {L"MoveFunction", true, Layer, 17},
      {L"AirBrush", true, Brush, 103},          {L"BezierFunction", true, Drawing, 110},
      {L"RotateAngle", true, Filter, 91},       {L"Selection", true, Selection, 0},
      {L"AddLayer", true, Layer, 2},            {L"InvertLayerMask", true, Layer, 21},
  };
  for (const Case& c : cases) {
    const EditActionNameEntry* entry = FindEditActionByName(c.name);
    ASSERT_EQ(entry != nullptr, c.found) << c.name;
    if (!entry) continue;
    EXPECT_STREQ(entry->name, c.name);
    EXPECT_EQ(entry->family, c.family) << c.name;
    EXPECT_EQ(entry->typeNumber, c.type) << c.name;
  }
  EXPECT_EQ(GetEditActionRange(Selection), EditActionRange::None);
  EXPECT_EQ(GetEditActionRange(Brush), EditActionRange::Filter);
  EXPECT_STREQ(FindEditActionByType(EditActionRange::Layer, 12)->name, L"SetLayerBlendMode");
  EXPECT_STREQ(FindEditActionByType(EditActionRange::Filter, 12)->name, L"Bulge");
  EXPECT_EQ(FindEditActionByType(EditActionRange::Filter, 113), nullptr);
  EXPECT_EQ(FindEditActionByType(EditActionRange::None, 0), nullptr);
}

TEST(EditActionNamesTest, NamesAreUniqueAndEachRangeIsNumberedWithoutGaps) {
  std::set<std::wstring> names;
  std::set<int> layer, filter;
  int selections = 0;
  for (const EditActionNameEntry& entry : GetEditActionNameTable()) {
    EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
    switch (GetEditActionRange(entry.family)) {
      case EditActionRange::Layer: EXPECT_TRUE(layer.insert(entry.typeNumber).second); break;
      case EditActionRange::Filter: EXPECT_TRUE(filter.insert(entry.typeNumber).second); break;
      case EditActionRange::None: ++selections; break;
    }
  }
  EXPECT_EQ(names.size(), 134u);
  EXPECT_EQ(selections, 1);
  ASSERT_EQ(layer.size(), 21u);
  EXPECT_EQ(*layer.begin(), 1);
  EXPECT_EQ(*layer.rbegin(), 21);
  ASSERT_EQ(filter.size(), 112u);
  EXPECT_EQ(*filter.begin(), 1);
  EXPECT_EQ(*filter.rbegin(), 112);
}

// An action writes one element named after itself with its version; a reader
// finds the action from the element's name and checks the version.
TEST(EditActionNamesTest, ActionElementWrittenAndReadBack) {
  struct Case {
    int blendMode;
    const wchar_t* version;
  };
  for (const Case& c : {Case{3, L"1"}, Case{20, L"2.0"}}) {
    zvk::CXMLParser parser;
    parser.NewDocument(true);
    CXMLNode* script = CXMLNode::AddChild(parser.GetRoot(), L"ActionScript");
    CXMLNode* action = CXMLNode::AddChild(script, EditActionNames::SetLayerBlendMode);
    WriteXmlVersionAttribute(action, c.blendMode >= 16 ? 2 : 1, 0);
    CXMLNode::AddIntChild(action, L"BlendMode", c.blendMode);
    std::wstring text;
    parser.ToXmlString(text);

    zvk::CXMLParser reread;
    ASSERT_TRUE(reread.ParseText(text.c_str()));
    CXMLNode* element = reread.GetRoot()->FindChild(L"ActionScript")->Children().front().get();
    const EditActionNameEntry* entry = FindEditActionByName(element->GetName());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->typeNumber, 12);
    EXPECT_STREQ(element->GetVersionText(), c.version);
    UINT major = 0, minor = 0;
    EXPECT_TRUE(ReadXmlVersionAttribute(element, entry->name, 2, &major, &minor));
    // A reader that knows only an older major version refuses it.
    EXPECT_FALSE(ReadXmlVersionAttribute(element, entry->name, major - 1, &major, &minor));
    INT mode = -1;
    ASSERT_TRUE(element->GetChildInt(L"BlendMode", &mode));
    EXPECT_EQ(mode, c.blendMode);
  }
}

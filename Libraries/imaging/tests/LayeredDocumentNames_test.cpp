#include "imaging/names/LayeredDocumentNames.h"

#include "common/xml/XMLParser.h"
#include "imaging/names/BlendModeNames.h"

#include <gtest/gtest.h>

#include <string>

namespace N = LayeredDocumentNames;

namespace {

CXMLNode* AddRecord(CXMLNode* page, const wchar_t* name) {
  CXMLNode* record = CXMLNode::AddChild(page, name);
  CXMLNode::AddUIntAttribute(record, N::RecordMajorVersion, kLayeredPageMajorVersion);
  CXMLNode::AddUIntAttribute(record, N::RecordMinorVersion, kLayeredPageMinorVersion);
  return record;
}

}  // namespace

TEST(LayeredDocumentNamesTest, PageTypesAndTheirRecords) {
  struct Case {
    const wchar_t* type;
    std::size_t records;
    const wchar_t* last;
  };
  const Case cases[] = {{L"RootPage", 1, L"FlattenedPageProperties"},
                        {L"RGBImagePage", 2, L"RGBImagePageProperties"},
                        {L"MaskPage", 2, L"LayerMaskProperties"},
                        {L"AdjustmentLayerPage", 4, L"AdjustmentLayerSetting"}};
  for (const Case& c : cases) {
    const LayeredPageTypeEntry* entry = FindLayeredPageType(c.type);
    ASSERT_NE(entry, nullptr) << c.type;
    ASSERT_EQ(entry->records.size(), c.records);
    EXPECT_STREQ(entry->records.back(), c.last);
  }
  EXPECT_EQ(FindLayeredPageType(L"rootpage"), nullptr);
  EXPECT_EQ(FindLayeredPageType(nullptr), nullptr);
  EXPECT_EQ(GetLayeredPageTypeTable().size(), 4u);
}

// The RGB image page of an unnamed, opaque, visible, unclipped layer in
// "Normal" mode at position 0.
TEST(LayeredDocumentNamesTest, RGBImagePagePropertiesWrittenAndReadBack) {
  zvk::CXMLParser parser;
  parser.NewDocument(true);
  CXMLNode* page = CXMLNode::AddChild(parser.GetRoot(), N::PageProperties);
  CXMLNode::AddAttribute(page, N::Type, N::RGBImagePage);
  CXMLNode::AddUIntAttribute(page, N::PageMajorVersion, kLayeredPageMajorVersion);
  CXMLNode::AddUIntAttribute(page, N::PageMinorVersion, kLayeredPageMinorVersion);
  CXMLNode::AddIntChild(AddRecord(page, N::LayerPageProperties), N::Position, 0);
  CXMLNode* image = AddRecord(page, N::RGBImagePageProperties);
  CXMLNode::AddBinaryChild(image, N::Name, L"Sky \u00e9");
  CXMLNode::AddIntChild(image, N::Opacity, 100);
  CXMLNode::AddTextChild(image, N::BlendMode, GetBlendModeName(0).c_str());
  CXMLNode::AddIntChild(image, N::Visibility, 1);
  CXMLNode::AddIntChild(image, N::Clipped, 0);
  const wchar_t* const matrix[] = {N::Matrix11, N::Matrix12, N::Matrix21,
                                   N::Matrix22, N::Matrix31, N::Matrix32};
  const double identity[] = {1, 0, 0, 1, 0, 0};
  for (int i = 0; i < 6; ++i) CXMLNode::AddDoubleChild(image, matrix[i], identity[i]);
  std::wstring text;
  parser.ToXmlString(text);
  EXPECT_EQ(text.find(L'\n'), std::wstring::npos);
  EXPECT_NE(text.find(L"<ZVKCPageProperties Type=\"RGBImagePage\" MajorVersion=\"1\" "
                      L"MinorVersion=\"0\"><LayerPageProperties MajorVersion=\"1\" "
                      L"MinorVersion=\"0\"><Position>0</Position></LayerPageProperties>"
                      L"<RGBImagePageProperties MajorVersion=\"1\" MinorVersion=\"0\">"),
            std::wstring::npos);
  EXPECT_NE(text.find(L"<BlendMode>Normal</BlendMode>"), std::wstring::npos);
  EXPECT_NE(text.find(L"<Matrix11>1.000000000000</Matrix11>"), std::wstring::npos);

  zvk::CXMLParser reread;
  ASSERT_TRUE(reread.ParseText(text.c_str()));
  CXMLNode* readPage = reread.GetRoot()->FindChild(N::PageProperties);
  ASSERT_NE(readPage, nullptr);
  const wchar_t* type = nullptr;
  ASSERT_TRUE(readPage->GetAttributeText(N::Type, &type));
  const LayeredPageTypeEntry* entry = FindLayeredPageType(type);
  ASSERT_NE(entry, nullptr);
  for (const wchar_t* record : entry->records) {
    CXMLNode* element = readPage->FindChildElement(record);
    ASSERT_NE(element, nullptr) << record;
    INT major = 0;
    ASSERT_TRUE(element->GetAttributeInt(N::RecordMajorVersion, &major));
    EXPECT_LE(major, static_cast<INT>(kLayeredPageMajorVersion));
  }
  CXMLNode* readImage = readPage->FindChildElement(N::RGBImagePageProperties);
  const wchar_t* name = nullptr;
  ASSERT_TRUE(readImage->GetChildBase64Text(N::Name, &name));
  EXPECT_STREQ(name, L"Sky \u00e9");
  const wchar_t* blend = nullptr;
  ASSERT_TRUE(readImage->GetChildText(N::BlendMode, &blend));
  EXPECT_EQ(GetBlendModeFromName(blend), 0);
  float m22 = 0;
  ASSERT_TRUE(readImage->GetChildFloat(N::Matrix22, &m22));
  EXPECT_EQ(m22, 1.0f);
  INT opacity = 0;
  ASSERT_TRUE(readImage->GetChildInt(N::Opacity, &opacity));
  EXPECT_EQ(opacity, 100);
}

#include "common/xml/XMLNode.h"

#include "common/xml/XMLParser.h"
#include "common/xml/XmlNumberText.h"
#include "common/xml/XmlVersion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

std::wstring Write(CXMLNode* node) {
  zvk::CXMLParser parser;
  std::wstring out;
  parser.ToXmlString(out, node);
  return out;
}

// Writes the document, parses it again and hands the parser back.
std::unique_ptr<zvk::CXMLParser> RoundTrip(zvk::CXMLParser& parser) {
  std::wstring text;
  parser.ToXmlString(text);
  auto reread = std::make_unique<zvk::CXMLParser>();
  EXPECT_TRUE(reread->ParseText(text.c_str())) << text;
  return reread;
}

}  // namespace

TEST(XMLNodeTest, EveryTypedValueFormRoundTrips) {
  zvk::CXMLParser parser;
  parser.NewDocument(true);
  CXMLNode* object = CXMLNode::AddChild(parser.GetRoot(), L"Object");
  WriteXmlVersionAttribute(object, 2, 3);
  CXMLNode::AddAttribute(object, L"label", L"x & \"y\"");
  CXMLNode::AddIntAttribute(object, L"count", -7);
  CXMLNode::AddUIntAttribute(object, L"mask", 4000000000u);
  CXMLNode::AddTextChild(object, L"Text", L"Grüße <Welt>");
  CXMLNode::AddIntChild(object, L"Int", std::numeric_limits<INT>::min());
  CXMLNode::AddUIntChild(object, L"UInt", 4294967295u);
  CXMLNode::AddDoubleChild(object, L"Double", -1234.5678);
  CXMLNode::AddIntChild(object, L"Byte", 0x1FF);
  CXMLNode::AddBinaryChild(object, L"Binary", L"Name \U0001F600 ok");
  CXMLNode::AddPointChild(object, L"Point", {-3, 9});
  CXMLNode::AddFloatPointChild(object, L"FloatPoint", {0.25f, -1.5f});
  CXMLNode::AddDoublePointChild(object, L"DoublePoint", {0.1, 1e-9});
  ASSERT_TRUE(CXMLNode::WriteIntArray(object, L"Ints", {0, 5, 0, 7}));
  ASSERT_TRUE(CXMLNode::WriteFloatArray(object, L"Floats", {0.1f, 0.0f, -2.5f}));
  ASSERT_TRUE(CXMLNode::WriteDoubleArray(object, L"Doubles", {0.1, 0.0, 1.0 / 3.0}));
  ASSERT_TRUE(CXMLNode::WriteIntPointList(object, L"IP", {{1, 2}, {3, 4}}));
  ASSERT_TRUE(CXMLNode::WriteDoublePointList(object, L"DP", {{0.5, 1.5}, {2.5, 3.5}, {9, 8}}));

  auto reread = RoundTrip(parser);
  CXMLNode* back = reread->GetRoot()->FindChildElement(L"Object");
  ASSERT_NE(back, nullptr);
  UINT major = 0, minor = 0;
  EXPECT_TRUE(ReadXmlVersionAttribute(back, L"Object", 2, &major, &minor));
  EXPECT_EQ(major, 2u);
  EXPECT_EQ(minor, 3u);
  const wchar_t* text = nullptr;
  ASSERT_TRUE(back->GetAttributeText(L"label", &text));
  EXPECT_STREQ(text, L"x & \"y\"");
  INT i = 0;
  ASSERT_TRUE(back->GetAttributeInt(L"count", &i));
  EXPECT_EQ(i, -7);
  ASSERT_TRUE(back->GetChildText(L"Text", &text));
  EXPECT_STREQ(text, L"Grüße <Welt>");
  ASSERT_TRUE(back->GetChildInt(L"Int", &i));
  EXPECT_EQ(i, std::numeric_limits<INT>::min());
  UINT u = 0;
  ASSERT_TRUE(back->GetChildUInt(L"UInt", &u));
  EXPECT_EQ(u, 4294967295u);
  double d = 0;
  ASSERT_TRUE(back->GetChildDouble(L"Double", &d));
  EXPECT_DOUBLE_EQ(d, -1234.5678);
  float f = 0;
  ASSERT_TRUE(back->GetChildFloat(L"Double", &f));
  EXPECT_FLOAT_EQ(f, -1234.5678f);
  BYTE b = 0;
  ASSERT_TRUE(back->GetChildByte(L"Byte", &b));
  EXPECT_EQ(b, 0xFF);
  ASSERT_TRUE(back->GetChildBase64Text(L"Binary", &text));
  EXPECT_STREQ(text, L"Name \U0001F600 ok");
  XmlIntPoint ip;
  ASSERT_TRUE(back->GetChildPoint(L"Point", &ip));
  EXPECT_EQ(ip.x, -3);
  EXPECT_EQ(ip.y, 9);
  XmlFloatPoint fp;
  ASSERT_TRUE(back->GetChildFloatPoint(L"FloatPoint", &fp));
  EXPECT_EQ(fp.x, 0.25f);
  EXPECT_EQ(fp.y, -1.5f);
  XmlDoublePoint dp;
  ASSERT_TRUE(back->GetChildDoublePoint(L"DoublePoint", &dp));
  EXPECT_DOUBLE_EQ(dp.x, 0.1);
  EXPECT_DOUBLE_EQ(dp.y, 1e-9);
  std::vector<INT> ints;
  ASSERT_TRUE(back->ReadIntArray(L"Ints", ints));
  EXPECT_EQ(ints, (std::vector<INT>{0, 5, 0, 7}));
  std::vector<float> floats;
  ASSERT_TRUE(back->ReadFloatArray(L"Floats", floats));
  EXPECT_EQ(floats, (std::vector<float>{0.1f, 0.0f, -2.5f}));
  std::vector<double> doubles;
  ASSERT_TRUE(back->ReadDoubleArray(L"Doubles", doubles));
  ASSERT_EQ(doubles.size(), 3u);
  EXPECT_EQ(doubles[0], 0.1);
  EXPECT_EQ(doubles[2], 0.333333333333);
  std::vector<XmlIntPoint> ipl;
  ASSERT_TRUE(back->ReadIntPointList(L"IP", ipl));
  ASSERT_EQ(ipl.size(), 2u);
  EXPECT_EQ(ipl[1].x, 3);
  std::vector<XmlDoublePoint> dpl;
  ASSERT_TRUE(back->ReadDoublePointList(L"DP", dpl));
  ASSERT_EQ(dpl.size(), 3u);
  EXPECT_EQ(dpl[2].x, 9.0);
  EXPECT_EQ(dpl[1].y, 3.5);
}

TEST(XMLNodeTest, WrittenFormsAreTheStoredOnes) {
  CXMLNode root(L"R");
  CXMLNode::WriteIntArray(&root, L"A", {0, 5, 0, 7});
  CXMLNode::WriteIntArray(&root, L"Z", {0, 0, 0});
  CXMLNode::WriteDoubleArray(&root, L"D", {0.1, -0.0, std::nan("")});
  CXMLNode::AddDoubleChild(&root, L"E", 0.5f);
  CXMLNode::AddBinaryChild(&root, L"B", L"AB");
  CXMLNode::AddBinaryChild(&root, L"Empty", L"");
  WriteXmlVersionAttribute(&root, 1, 7);
  EXPECT_EQ(Write(&root),
            L"<R version=\"1\">"
            L"<A Size=\"4\"><Value Index=\"1\">5</Value><Value Index=\"3\">7</Value></A>"
            L"<Z Size=\"3\" />"
            L"<D Size=\"3\"><Value Index=\"0\">0.100000000000</Value>"
            L"<Value Index=\"2\">nan</Value></D>"
            L"<E>0.500000000000</E><B>QQBCAA==</B><Empty /></R>");
  CXMLNode two(L"T");
  WriteXmlVersionAttribute(&two, 2, 0);
  WriteXmlVersionAttribute(nullptr, 2, 0);
  EXPECT_STREQ(two.GetVersionText(), L"2.0");
}

TEST(XMLNodeTest, ArrayReadingRules) {
  zvk::CXMLParser parser;
  ASSERT_TRUE(parser.ParseText(
      L"<R><Small Size=\"2\"><Value Index=\"5\">9</Value></Small>"
      L"<Dup Size=\"2\"><Value Index=\"1\">3</Value><Value Index=\"1\">4</Value>"
      L"<Value Index=\"0\"></Value></Dup>"
      L"<NoIndex Size=\"2\"><Value>1</Value></NoIndex>"
      L"<NoSize><Value Index=\"0\">1</Value></NoSize>"
      L"<Negative Size=\"-1\" /><Huge Size=\"2000000000\" /></R>"));
  CXMLNode* root = parser.GetRoot();
  std::vector<INT> array{11, 22, 33};
  ASSERT_TRUE(root->ReadIntArray(L"Small", array));
  EXPECT_EQ(array, (std::vector<INT>{11, 22}));
  array = {};
  ASSERT_TRUE(root->ReadIntArray(L"Dup", array));
  EXPECT_EQ(array, (std::vector<INT>{0, 4}));
  array = {1, 2};
  EXPECT_FALSE(root->ReadIntArray(L"NoIndex", array));
  EXPECT_TRUE(array.empty());
  array = {1};
  EXPECT_FALSE(root->ReadIntArray(L"NoSize", array));
  EXPECT_FALSE(root->ReadIntArray(L"Negative", array));
  EXPECT_FALSE(root->ReadIntArray(L"Huge", array));
  EXPECT_FALSE(root->ReadIntArray(L"Missing", array));
  EXPECT_EQ(array, (std::vector<INT>{1}));
}

TEST(XMLNodeTest, PointListIsOrderedByIndexAndNeedsEveryPart) {
  zvk::CXMLParser parser;
  ASSERT_TRUE(parser.ParseText(
      L"<R><P Index=\"2\"><X>5</X><Y>6</Y></P><P Index=\"0\"><X>1</X><Y>2</Y></P>"
      L"<P Index=\"1\"><X>3</X><Y>4</Y></P>"
      L"<Q Index=\"0\"><X>1</X></Q></R>"));
  std::vector<XmlIntPoint> list{{9, 9}};
  ASSERT_TRUE(parser.GetRoot()->ReadIntPointList(L"P", list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].x, 1);
  EXPECT_EQ(list[1].x, 3);
  EXPECT_EQ(list[2].y, 6);
  EXPECT_FALSE(parser.GetRoot()->ReadIntPointList(L"Q", list));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(parser.GetRoot()->ReadIntPointList(L"None", list));
  EXPECT_TRUE(CXMLNode::WriteIntPointList(nullptr, L"P", {}));
  EXPECT_FALSE(CXMLNode::WriteIntPointList(nullptr, L"P", {{1, 1}}));
}

TEST(XMLNodeTest, NumberTextsReadLikeTheCRunTime) {
  struct Case {
    const wchar_t* text;
    INT asInt;
    UINT asUInt;
    double asDouble;
  };
  const Case cases[] = {
      {L"010", 10, 8, 10.0},
      {L"0x1F", 0, 31, 0.0},
      {L"  -12abc", -12, static_cast<UINT>(-12), -12.0},
      {L"+7", 7, 7, 7.0},
      {L"abc", 0, 0, 0.0},
      {L"99999999999", std::numeric_limits<INT>::max(), 0xFFFFFFFFu, 99999999999.0},
      {L"1.5e3x", 1, 1, 1500.0},
      {L"08", 8, 0, 8.0},
  };
  for (const Case& c : cases) {
    CXMLNode node(L"N");
    CXMLNode::AddTextChild(&node, L"V", c.text);
    INT i = -1;
    UINT u = 1;
    double d = -1;
    ASSERT_TRUE(node.GetChildInt(L"V", &i));
    ASSERT_TRUE(node.GetChildUInt(L"V", &u));
    ASSERT_TRUE(node.GetChildDouble(L"V", &d));
    EXPECT_EQ(i, c.asInt) << c.text;
    EXPECT_EQ(u, c.asUInt) << c.text;
    EXPECT_EQ(d, c.asDouble) << c.text;
  }
}

TEST(XMLNodeTest, GettersLeaveOutputsAloneWhenTheValueIsMissing) {
  CXMLNode node(L"N");
  CXMLNode::AddChild(&node, L"Empty");
  INT i = 5;
  double d = 5;
  EXPECT_FALSE(node.GetChildInt(L"Empty", &i));
  EXPECT_FALSE(node.GetChildInt(L"Missing", &i));
  EXPECT_FALSE(node.GetChildDouble(L"Missing", &d));
  EXPECT_EQ(i, 5);
  EXPECT_EQ(d, 5.0);
  const wchar_t* text = L"unchanged";
  EXPECT_TRUE(node.GetChildText(L"Empty", &text));
  EXPECT_EQ(text, nullptr);
  EXPECT_FALSE(node.GetChildBase64Text(L"Empty", &text));
  EXPECT_FALSE(node.GetAttributeInt(L"x", &i));

  // A point with "X" but no "Y": zeroed, then X is read.
  CXMLNode* half = CXMLNode::AddChild(&node, L"Half");
  CXMLNode::AddIntChild(half, L"X", 4);
  XmlIntPoint point{7, 7};
  EXPECT_FALSE(node.GetChildPoint(L"Half", &point));
  EXPECT_EQ(point.x, 4);
  EXPECT_EQ(point.y, 0);
}

TEST(XMLNodeTest, BinaryValues) {
  CXMLNode node(L"N");
  const BYTE bytes[] = {0, 1, 2, 250, 251};
  ASSERT_TRUE(node.SetBinaryValue(bytes, sizeof bytes));
  EXPECT_STREQ(node.GetValue(), L"AAEC+vs=");
  ASSERT_EQ(node.DecodeBinaryValue(), sizeof bytes);
  EXPECT_EQ(std::vector<BYTE>(node.GetBinaryBuffer(), node.GetBinaryBuffer() + 7),
            (std::vector<BYTE>{0, 1, 2, 250, 251, 0, 0}));
  // A character outside the alphabet fails and keeps the buffer.
  node.SetValue(L"AA*C");
  EXPECT_EQ(node.DecodeBinaryValue(), 0u);
  EXPECT_EQ(node.GetBinarySize(), sizeof bytes);
  node.SetValue(L"QUJD\u00e9");
  EXPECT_EQ(node.DecodeBinaryValue(), 0u);
  // Decoding stops after the padded group.
  node.SetValue(L"QQ==QUJD");
  EXPECT_EQ(node.DecodeBinaryValue(), 1u);

  CXMLNode parent(L"P");
  CXMLNode* child = CXMLNode::AddTextChild(&parent, L"B", L"QUJD");
  const BYTE* out = nullptr;
  std::size_t size = 0;
  ASSERT_TRUE(parent.GetChildBinary(L"B", &out, &size));
  EXPECT_EQ(out, child->GetBinaryBuffer());
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(out[0], 'A');
}

TEST(XMLNodeTest, VersionParsing) {
  struct Case {
    const wchar_t* version;  // null: no attribute
    UINT supported;
    int result;
    UINT major;
    UINT minor;
  };
  const Case cases[] = {
      {L"2.3", 2, 1, 2, 3}, {L"3.0", 2, 0, 0, 0}, {L"1.5", 1, 1, 1, 5},
      {L"1a", 5, 0, 0, 0},  {L"2.3.4", 2, 1, 2, 3}, {nullptr, 5, 0, 0, 0},
      {L"1", 1, 1, 1, 0},   {L"1.2x", 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CXMLNode node(L"Elem");
    if (c.version != nullptr) CXMLNode::AddAttribute(&node, L"version", c.version);
    UINT major = 99, minor = 99;
    EXPECT_EQ(ReadXmlVersionAttribute(&node, L"Elem", c.supported, &major, &minor), c.result)
        << (c.version ? c.version : L"(none)");
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(minor, c.minor);
    EXPECT_EQ(CheckXmlVersion(&node, c.supported, &major, &minor), c.result);
  }
  CXMLNode node(L"Elem");
  CXMLNode::AddAttribute(&node, L"version", L"1");
  UINT major = 9, minor = 9;
  EXPECT_FALSE(ReadXmlVersionAttribute(&node, L"elem", 1, &major, &minor));
  EXPECT_EQ(major, 0u);
  EXPECT_FALSE(ReadXmlVersionAttribute(nullptr, L"Elem", 1, &major, &minor));
}

TEST(XMLNodeTest, SearchesCursorsAndRemoval) {
  CXMLNode root(L"R");
  CXMLNode::AddIntChild(&root, L"A", 1);
  CXMLNode::AddIntChild(&root, L"B", 2);
  CXMLNode::AddIntChild(&root, L"A", 3);
  CXMLNode::AddAttribute(&root, L"k", L"1");
  CXMLNode::AddAttribute(&root, L"k", L"2");

  EXPECT_STREQ(root.FindChild(L"A")->GetValue(), L"1");
  EXPECT_EQ(root.FindChild(L"a"), nullptr);
  CXMLChildCursor& cursor = root.SelectChildren(L"A");
  ASSERT_EQ(cursor.items.size(), 2u);
  EXPECT_STREQ(cursor.items[1]->GetValue(), L"3");
  EXPECT_EQ(root.SelectAttributes(L"k").items.size(), 2u);
  EXPECT_EQ(root.ResetChildCursor().items.size(), 3u);
  std::vector<CXMLNode*> found;
  root.FindChildren(L"A", found);
  EXPECT_EQ(found.size(), 2u);

  std::unique_ptr<CXMLNode> copy(root.Clone());
  EXPECT_EQ(Write(copy.get()), Write(&root));

  root.RemoveChildByName(L"A");
  EXPECT_STREQ(root.FindChild(L"A")->GetValue(), L"3");
  CXMLNode* b = root.FindChild(L"B");
  CXMLNode* stranger = copy->FindChild(L"B");
  root.RemoveChild(stranger);
  EXPECT_NE(stranger, nullptr);
  root.RemoveChild(b);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(root.GetChildCount(), 1);
  EXPECT_EQ(root.ResetChildCursor().items.size(), 1u);
}

TEST(XMLNodeTest, WritersIgnoreNullArguments) {
  EXPECT_EQ(CXMLNode::AddChild(nullptr, L"x"), nullptr);
  CXMLNode root(L"R");
  EXPECT_EQ(CXMLNode::AddChild(&root, nullptr), nullptr);
  EXPECT_EQ(CXMLNode::AddIntChild(&root, nullptr, 1), nullptr);
  CXMLNode::AddAttribute(nullptr, L"a", L"b");
  EXPECT_EQ(root.GetChildCount(), 0);
  EXPECT_FALSE(CXMLNode::WriteIntArray(nullptr, L"A", {1}));
  // A null parent hands the new element to the caller.
  std::unique_ptr<CXMLNode> own(CXMLNode::AddIntChild(nullptr, L"I", 4));
  ASSERT_NE(own, nullptr);
  EXPECT_STREQ(own->GetValue(), L"4");
  std::unique_ptr<CXMLNode> point(CXMLNode::AddPointChild(nullptr, L"P", {1, 2}));
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(Write(point.get()), L"<P><X>1</X><Y>2</Y></P>");
}

TEST(XMLNodeTest, ValuesAtTheirLimitsSurviveTheStoredText) {
  zvk::CXMLParser parser;
  parser.NewDocument(true);
  CXMLNode* object = CXMLNode::AddChild(parser.GetRoot(), L"Object");
  const double doubles[] = {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), 0.5};
  for (double value : doubles) CXMLNode::AddDoubleChild(object, L"D", value);
  CXMLNode::AddDoubleChild(object, L"NaN", std::numeric_limits<double>::quiet_NaN());
  CXMLNode::AddIntChild(object, L"IntMax", std::numeric_limits<INT>::max());
  CXMLNode::AddUIntChild(object, L"UIntMax", std::numeric_limits<UINT>::max());
  // Special characters, control characters and a character outside the
  // basic plane, as element text, attribute and Base64 of UTF-16 units.
  const std::wstring text = L"a&b<c>d\"e'f\x01\t\x1F600z";
  CXMLNode::AddTextChild(object, L"T", text.c_str());
  CXMLNode::AddAttribute(object, L"a", text.c_str());
  CXMLNode::AddBinaryChild(object, L"B", text.c_str());

  std::wstring stored;
  parser.ToXmlString(stored);
  EXPECT_EQ(stored.find_first_of(L"\r\n"), std::wstring::npos);
  auto reread = RoundTrip(parser);
  CXMLNode* back = reread->GetRoot()->FindChildElement(L"Object");
  ASSERT_NE(back, nullptr);
  std::vector<CXMLNode*> doubleElements;
  back->FindChildren(L"D", doubleElements);
  ASSERT_EQ(doubleElements.size(), std::size(doubles));
  for (std::size_t i = 0; i < doubleElements.size(); ++i) {
    EXPECT_EQ(ReadXmlDouble(doubleElements[i]->GetValue()), doubles[i]) << i;
  }
  double nan = 0;
  ASSERT_TRUE(back->GetChildDouble(L"NaN", &nan));
  EXPECT_TRUE(std::isnan(nan));
  INT intMax = 0;
  UINT uintMax = 0;
  ASSERT_TRUE(back->GetChildInt(L"IntMax", &intMax));
  ASSERT_TRUE(back->GetChildUInt(L"UIntMax", &uintMax));
  EXPECT_EQ(intMax, std::numeric_limits<INT>::max());
  EXPECT_EQ(uintMax, std::numeric_limits<UINT>::max());
  const wchar_t* textBack = nullptr;
  const wchar_t* attributeBack = nullptr;
  const wchar_t* binaryBack = nullptr;
  ASSERT_TRUE(back->GetChildText(L"T", &textBack));
  ASSERT_TRUE(back->GetAttributeText(L"a", &attributeBack));
  ASSERT_TRUE(back->GetChildBase64Text(L"B", &binaryBack));
  EXPECT_EQ(std::wstring(textBack), text);
  EXPECT_EQ(std::wstring(attributeBack), text);
  EXPECT_EQ(std::wstring(binaryBack), text);

  // Versions a reader must not take for one it understands.
  for (const wchar_t* version : {L"x.y", L"99999999999.0", L"4294967296.0", L"3", L"1.x"}) {
    CXMLNode element(L"Elem");
    CXMLNode::AddAttribute(&element, L"version", version);
    UINT major = 9, minor = 9;
    EXPECT_FALSE(CheckXmlVersion(&element, 2, &major, &minor)) << version;
    EXPECT_EQ(major, 0u);
  }
}

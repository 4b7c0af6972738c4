#include "common/xml/XMLParser.h"

#include "common/xml/EITCCXMLParser.h"
#include "common/xml/XMLParserEx.h"
#include "common/xml/XmlText.h"
#include "common/xml/XmlWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Write(zvk::CXMLParser& parser, CXMLNode* node = nullptr) {
  std::wstring out;
  parser.ToXmlString(out, node);
  return out;
}

// Parses and writes back; "!" when the parse fails.
std::wstring Reparse(const wchar_t* text) {
  zvk::CXMLParser parser;
  if (!parser.ParseText(text)) return L"!";
  return Write(parser);
}

}  // namespace

TEST(XMLParserTest, NewDocumentWritesTheDeclarationOnOneLine) {
  zvk::CXMLParser parser;
  parser.NewDocument(false);
  EXPECT_EQ(Write(parser), L"<?xml version=\"1.0\"? />");
  parser.NewDocument(true);
  CXMLNode* root = CXMLNode::AddChild(parser.GetRoot(), L"Doc");
  CXMLNode::AddIntAttribute(root, L"n", -3);
  CXMLNode* item = CXMLNode::AddTextChild(root, L"Item", L"a<b & c>d \"q\" 'x'");
  CXMLNode::AddChild(item, L"Sub");
  CXMLNode::AddChild(root, L"Empty");
  EXPECT_EQ(Write(parser),
            L"<?xml version=\"1.0\" encoding=\"utf-8\"?><Doc n=\"-3\">"
            L"<Item>a&lt;b &amp; c&gt;d \"q\" 'x'<Sub /></Item><Empty /></Doc>");
}

TEST(XMLParserTest, WrittenTreeParsesBackToAnEqualTree) {
  zvk::CXMLParser parser;
  parser.NewDocument(true);
  CXMLNode* root = CXMLNode::AddChild(parser.GetRoot(), L"Root");
  CXMLNode::AddAttribute(root, L"plain", L"value with spaces");
  CXMLNode::AddTextChild(root, L"Text", L"one&amp;two <three>");
  CXMLNode* list = CXMLNode::AddChild(root, L"List");
  for (int i = 0; i < 3; ++i) CXMLNode::AddIntChild(list, L"I", i);
  const std::wstring first = Write(parser);

  zvk::CXMLParser reread;
  ASSERT_TRUE(reread.ParseText(first.c_str()));
  EXPECT_EQ(Write(reread), first);
  CXMLNode* doc = reread.GetRoot()->FindChild(L"Root");
  ASSERT_NE(doc, nullptr);
  const wchar_t* text = nullptr;
  ASSERT_TRUE(doc->GetChildText(L"Text", &text));
  EXPECT_STREQ(text, L"one&amp;two <three>");
  EXPECT_EQ(doc->FindChild(L"List")->GetChildCount(), 3);
}

// Attribute values holding the XML's own delimiters used to end the value or
// the tag early and restructure the document.
TEST(XMLParserTest, AttributeValuesWithDelimitersSurviveTheRoundTrip) {
  const wchar_t* const values[] = {L"say \"hi\"", L"a>b", L"a<b", L"Tom & Jerry",
                                   L"&amp; literal", L"\"><Evil x=\"1\"/>"};
  for (const wchar_t* value : values) {
    zvk::CXMLParser parser;
    parser.NewDocument(false);
    CXMLNode* node = CXMLNode::AddChild(parser.GetRoot(), L"Node");
    CXMLNode::AddAttribute(node, L"name", value);
    const std::wstring text = Write(parser);

    zvk::CXMLParser reread;
    ASSERT_TRUE(reread.ParseText(text.c_str())) << text;
    CXMLNode* back = reread.GetRoot()->FindChild(L"Node");
    ASSERT_NE(back, nullptr) << text;
    EXPECT_EQ(back->GetChildCount(), 0) << text;
    const wchar_t* read = nullptr;
    ASSERT_TRUE(back->GetAttributeText(L"name", &read));
    EXPECT_STREQ(read, value);
  }
  // A value without those characters is written exactly as stored.
  zvk::CXMLParser parser;
  parser.SetRoot(new CXMLNode(L"N"));
  CXMLNode::AddAttribute(parser.GetRoot(), L"v", L"plain 'single' text");
  EXPECT_EQ(Write(parser), L"<N v=\"plain 'single' text\" />");
}

TEST(XMLParserTest, ParsingEdgeCases) {
  struct Case {
    const wchar_t* input;
    const wchar_t* written;  // "!" when the parse fails
  };
  const Case cases[] = {
      // Declaration stays open: following elements become its children.
      {L"<?xml version=\"1.0\"?>\r\n<a>x</a>", L"<?xml version=\"1.0\"?><a>x</a>"},
      // Byte-order mark is text outside any element.
      {L"\uFEFF<a/>", L"!"},
      {L"<a/>", L"<a />"},
      // A closing tag with another name closes the open element all the same.
      {L"<a><b></c>t</a>", L"<a>t<b /></a>"},
      {L"<a></a></a>", L"!"},
      {L"</a>", L"!"},
      {L"<a>", L"<a />"},
      {L"<a", L"!"},
      {L"<>", L"!"},
      {L"text<a/>", L"!"},
      {L"", L"!"},
      {L"no elements", L"!"},
      // A comment is an element named by its whole tag text, never closed.
      {L"<r><!-- note --><b/></r>", L"<r><!-- note --><b /></!-- note --></r>"},
      // Only three entities are known, and a replacement is not re-examined.
      {L"<a>&quot;&apos;&#65;&amp;amp;</a>", L"<a>&amp;quot;&amp;apos;&amp;#65;&amp;amp;</a>"},
      // Single quotes do not delimit values.
      {L"<a b='1'>", L"!"},
      {L"<a b='1' c=\"2\">", L"<a b=\"2\" />"},
      // Texts on both sides of a child: the last non-empty one wins.
      {L"<a> first <b/> second </a>", L"<a>second<b /></a>"},
      // A tag without attributes is its name as it stands.
      {L"<a >x</a >", L"<a >x</a >"},
      // Text keeps inner white space and tabs; only space, CR and LF trim.
      {L"<a>\t x y \t</a>", L"<a>\t x y \t</a>"},
      // Attributes separated only by tabs name no element.
      {L"<a\tb=\"1\">", L"!"},
      // The value is exactly what stands between the quotes.
      {L"<a b = \" 1 \"  c=\"\"/>", L"<a b=\" 1 \" c=\"\" />"},
      // Elements after a closed root are not part of the tree.
      {L"<a/><b><c/></b>", L"<a />"},
  };
  for (const Case& c : cases) EXPECT_EQ(Reparse(c.input), c.written) << c.input;
}

TEST(XMLParserTest, FailedParseKeepsThePreviousTree) {
  zvk::CXMLParser parser;
  ASSERT_TRUE(parser.ParseText(L"<keep/>"));
  EXPECT_FALSE(parser.ParseText(L"<a><b"));
  ASSERT_NE(parser.GetRoot(), nullptr);
  EXPECT_STREQ(parser.GetRoot()->GetName(), L"keep");
  // A text without any element empties the document.
  EXPECT_FALSE(parser.ParseText(L"   "));
  EXPECT_EQ(parser.GetRoot(), nullptr);
  EXPECT_FALSE(parser.ParseText(nullptr));
}

TEST(XMLParserTest, NestingDepthIsBounded) {
  std::wstring deep;
  for (std::size_t i = 0; i < zvk::CXMLParser::kMaxDepth; ++i) deep += L"<a>";
  zvk::CXMLParser parser;
  EXPECT_TRUE(parser.ParseText(deep.c_str()));
  deep += L"<a>";
  EXPECT_FALSE(parser.ParseText(deep.c_str()));
  // Self-closing elements do not count.
  std::wstring wide = L"<r>";
  for (int i = 0; i < 5000; ++i) wide += L"<a/>";
  ASSERT_TRUE(parser.ParseText(wide.c_str()));
  EXPECT_EQ(parser.GetRoot()->GetChildCount(), 5000);
}

TEST(XMLParserTest, TranslateTextReplacesElementTexts) {
  class Upper : public zvk::CXMLParser {
   public:
    bool TranslateText(const std::wstring& text, std::wstring& out) override {
      out = L"[" + text + L"]";
      return true;
    }
  };
  Upper parser;
  ASSERT_TRUE(parser.ParseText(L"<a>x&amp;y<b>z</b></a>"));
  EXPECT_EQ(Write(parser), L"<a>[x&amp;y]<b>[z]</b></a>");
}

TEST(XMLParserTest, WriteXmlNodeAppendsToTheCallersBuffer) {
  CEITCCXMLParser parser;
  ASSERT_TRUE(parser.ParseText(L"<a><b c=\"1\">t</b></a>"));
  std::wstring buffer = L"prefix:";
  WriteXmlNode(&parser, buffer, parser.GetRoot()->FindChild(L"b"));
  EXPECT_EQ(buffer, L"prefix:<b c=\"1\">t</b>");
  EXPECT_EQ(Write(parser, parser.GetRoot()->FindChild(L"b")), L"<b c=\"1\">t</b>");
}

TEST(XMLParserTest, ParserExHelpers) {
  CXMLParserEx parser;
  parser.SetRoot(new CXMLNode(L"Lenses"));
  CXMLNode* root = parser.GetRoot();
  for (int i = 0; i < 3; ++i) {
    CXMLNode* lens = parser.AddChild(root, L"Lens");
    parser.AddIntAttribute(lens, L"Id", i);
    parser.AddAttribute(lens, L"Name", i == 2 ? L"Wide" : L"Tele");
  }
  EXPECT_EQ(parser.AddChild(nullptr, L"x"), nullptr);
  parser.AddAttribute(nullptr, L"x", L"y");
  parser.AddAttribute(root, nullptr, L"y");
  EXPECT_TRUE(root->Attributes().empty());

  CXMLNode* found = parser.FindChildByAttribute(root, L"Lens", L"Name", L"Tele");
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(parser.FindAttribute(found, L"Id")->GetValue(), L"0");
  EXPECT_EQ(parser.FindChildByAttribute(root, L"Lens", L"Name", L"tele"), nullptr);
  CXMLNode* wide = parser.FindChildByAttribute(root, L"Lens", L"Name", L"Wide");
  ASSERT_NE(wide, nullptr);
  parser.SetAttributeInt(parser.FindAttribute(wide, L"Id"), -42);
  EXPECT_EQ(Write(parser, wide), L"<Lens Id=\"-42\" Name=\"Wide\" />");
}

TEST(XmlTextTest, UnescapeAndTrim) {
  struct Case {
    const wchar_t* input;
    const wchar_t* output;
  };
  const Case cases[] = {{L"a &amp; b", L"a & b"},    {L"&lt;&gt;", L"<>"},
                        {L"&amp;lt;", L"&lt;"},      {L"& &am &amp", L"& &am &amp"},
                        {L"&quot;", L"&quot;"},      {L"", L""}};
  for (const Case& c : cases) {
    std::wstring text = c.input;
    UnescapeXmlText(text);
    EXPECT_EQ(text, c.output) << c.input;
  }
  std::wstring text = L"??xml?";
  TrimChars(text, L"?");
  EXPECT_EQ(text, L"xml");
  text = L" \r\n\t a \n";
  TrimChars(text, kXmlWhiteSpace);
  EXPECT_EQ(text, L"\t a");
  text = L"   ";
  TrimChars(text, kXmlWhiteSpace);
  EXPECT_EQ(text, L"");
}

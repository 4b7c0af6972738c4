#include "common/xml/XMLParser.h"

#include "common/xml/XmlText.h"
#include "common/xml/XmlWriter.h"

#include <vector>

namespace zvk {

namespace {

struct Tag {
  std::wstring name;
  std::vector<std::unique_ptr<CXMLAttribute>> attributes;
  bool declaration = false;
  bool closing = false;
  bool selfClosing = false;
};

bool IsXmlWhiteSpace(wchar_t c) { return c == L' ' || c == L'\r' || c == L'\n'; }

// Splits the text between "<" and ">" into name, attributes and kind.
// False when the tag is malformed.
bool ParseTag(std::wstring tag, Tag& out) {
  if (!tag.empty() && tag.front() == L'?') {
    out.declaration = true;
    TrimChars(tag, L"?");
  }
  if (!tag.empty() && tag.front() == L'/') {
    out.closing = true;
    return true;
  }
  if (!tag.empty() && tag.back() == L'/') {
    out.selfClosing = true;
    tag.pop_back();
    TrimChars(tag, kXmlWhiteSpace);
  }
  const std::size_t firstEquals = tag.find(L'=');
  if (firstEquals == std::wstring::npos) {
    // Without attributes the tag is the name as it stands.
    out.name = tag;
    return true;
  }
  std::size_t nameEnd = 0;
  while (nameEnd < tag.size() && !IsXmlWhiteSpace(tag[nameEnd])) ++nameEnd;
  // Attributes need a separator after the name; "<a=...>" names nothing.
  if (nameEnd > firstEquals) return false;
  out.name = tag.substr(0, nameEnd);
  std::size_t position = nameEnd;
  for (;;) {
    const std::size_t equals = tag.find(L'=', position);
    if (equals == std::wstring::npos) break;
    std::wstring name = tag.substr(position, equals - position);
    TrimChars(name, kXmlWhiteSpace);
    const std::size_t open = tag.find(L'"', equals + 1);
    if (open == std::wstring::npos) return false;
    const std::size_t close = tag.find(L'"', open + 1);
    if (close == std::wstring::npos) return false;
    std::wstring value = tag.substr(open + 1, close - open - 1);
    UnescapeXmlAttributeValue(value);
    out.attributes.push_back(std::make_unique<CXMLAttribute>(name.c_str(), value.c_str()));
    position = close + 1;
  }
  return true;
}

}  // namespace

CXMLParser::CXMLParser() = default;

CXMLParser::~CXMLParser() = default;

bool CXMLParser::TranslateText(const std::wstring&, std::wstring&) { return false; }

void CXMLParser::SetRoot(CXMLNode* root) { m_root.reset(root); }

void CXMLParser::NewDocument(bool withEncoding) {
  auto declaration = std::make_unique<CXMLNode>(L"xml");
  declaration->SetDeclaration(true);
  CXMLNode::AddAttribute(declaration.get(), L"version", L"1.0");
  if (withEncoding) CXMLNode::AddAttribute(declaration.get(), L"encoding", L"utf-8");
  m_root = std::move(declaration);
}

bool CXMLParser::ParseText(const wchar_t* source) {
  if (source == nullptr) return false;
  const std::wstring text(source);
  std::unique_ptr<CXMLNode> root;
  // Top-level elements after a closed root have no parent; they are built
  // and dropped, as they would be lost in the tree anyway.
  std::vector<std::unique_ptr<CXMLNode>> unattached;
  std::vector<CXMLNode*> open;
  std::size_t cursor = 0;
  for (;;) {
    CXMLNode* parent = open.empty() ? nullptr : open.back();
    const std::size_t less = text.find(L'<', cursor);
    if (less == std::wstring::npos) break;
    std::wstring content = text.substr(cursor, less - cursor);
    TrimChars(content, kXmlWhiteSpace);
    if (!content.empty()) {
      if (parent == nullptr) return false;
      UnescapeXmlText(content);
      std::wstring translated;
      if (TranslateText(content, translated)) content.swap(translated);
      parent->SetValue(content.c_str());
    }
    const std::size_t greater = text.find(L'>', less + 1);
    if (greater == std::wstring::npos) return false;
    if (greater == less + 1) return false;
    cursor = greater + 1;
    Tag tag;
    if (!ParseTag(text.substr(less + 1, greater - less - 1), tag)) return false;
    if (tag.closing) {
      if (open.empty()) return false;
      open.pop_back();
      continue;
    }
    auto node = std::make_unique<CXMLNode>(tag.name.c_str());
    node->SetDeclaration(tag.declaration);
    for (auto& attribute : tag.attributes) node->AppendAttribute(attribute.release());
    CXMLNode* created = node.get();
    if (!root) {
      root = std::move(node);
    } else if (parent != nullptr) {
      parent->AppendChild(node.release());
    } else {
      unattached.push_back(std::move(node));
    }
    if (!tag.selfClosing) {
      if (open.size() >= kMaxDepth) return false;
      open.push_back(created);
    }
  }
  m_root = std::move(root);
  return m_root != nullptr;
}

void CXMLParser::ToXmlString(std::wstring& out, CXMLNode* node) {
  std::wstring buffer;
  buffer.reserve(1024);
  WriteXmlNode(this, buffer, node != nullptr ? node : m_root.get());
  out.swap(buffer);
}

}  // namespace zvk

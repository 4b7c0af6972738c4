#include "common/xml/XMLNode.h"

#include "common/text/Base64.h"
#include "common/xml/XmlText.h"

#include <algorithm>
#include <cwchar>

namespace {

bool ExactlyEqual(const std::wstring& a, const wchar_t* b) {
  return b != nullptr && a == b;
}

}  // namespace

CXMLNode::CXMLNode(const wchar_t* name) : m_name(name != nullptr ? name : L"") {}

CXMLNode::~CXMLNode() { Clear(); }

void CXMLNode::Clear() {
  m_attributeCursor = {};
  m_childCursor = {};
  m_attributes.clear();
  // Children free their own children; a deep tree is freed one level at a
  // time through the same path.
  m_children.clear();
  m_name.clear();
  m_value.reset();
  m_binary.reset();
  m_binarySize = 0;
  m_escapedValue.reset();
  m_decodedText.reset();
}

void CXMLNode::SetValue(const wchar_t* text) {
  if (text == nullptr) {
    m_value.reset();
  } else {
    m_value = std::wstring(text);
  }
}

const wchar_t* CXMLNode::GetEscapedValue() {
  if (!m_value || m_value->empty()) return nullptr;
  if (!NeedsXmlTextEscape(*m_value)) return m_value->c_str();
  m_escapedValue = EscapeXmlText(*m_value);
  return m_escapedValue->c_str();
}

CXMLAttribute* CXMLNode::FindAttribute(const wchar_t* name) const {
  for (const auto& attribute : m_attributes) {
    if (ExactlyEqual(attribute->Name(), name)) return attribute.get();
  }
  return nullptr;
}

CXMLNode* CXMLNode::FindChild(const wchar_t* name) const {
  for (const auto& child : m_children) {
    if (ExactlyEqual(child->Name(), name)) return child.get();
  }
  return nullptr;
}

CXMLNode* CXMLNode::FindChildElement(const wchar_t* name) {
  ResetChildCursor();
  for (CXMLNode* child : m_childCursor.items) {
    if (XmlNamesEqual(child->GetName(), name)) return child;
  }
  return nullptr;
}

CXMLAttribute* CXMLNode::FindAttributeByName(const wchar_t* name) {
  m_attributeCursor.position = 0;
  m_attributeCursor.items.clear();
  for (const auto& attribute : m_attributes) m_attributeCursor.items.push_back(attribute.get());
  for (CXMLAttribute* attribute : m_attributeCursor.items) {
    if (XmlNamesEqual(attribute->GetName(), name)) return attribute;
  }
  return nullptr;
}

void CXMLNode::FindChildren(const wchar_t* name, std::vector<CXMLNode*>& list) {
  ResetChildCursor();
  for (CXMLNode* child : m_childCursor.items) {
    if (XmlNamesEqual(child->GetName(), name)) list.push_back(child);
  }
}

CXMLChildCursor& CXMLNode::SelectChildren(const wchar_t* name) {
  m_childCursor.position = 0;
  m_childCursor.items.clear();
  for (const auto& child : m_children) {
    if (ExactlyEqual(child->Name(), name)) m_childCursor.items.push_back(child.get());
  }
  return m_childCursor;
}

CXMLAttributeCursor& CXMLNode::SelectAttributes(const wchar_t* name) {
  m_attributeCursor.position = 0;
  m_attributeCursor.items.clear();
  for (const auto& attribute : m_attributes) {
    if (ExactlyEqual(attribute->Name(), name)) m_attributeCursor.items.push_back(attribute.get());
  }
  return m_attributeCursor;
}

CXMLChildCursor& CXMLNode::ResetChildCursor() {
  m_childCursor.position = 0;
  m_childCursor.items.clear();
  for (const auto& child : m_children) m_childCursor.items.push_back(child.get());
  return m_childCursor;
}

void CXMLNode::AppendChild(CXMLNode* node) {
  if (node == nullptr || node == this) return;
  m_children.emplace_back(node);
}

void CXMLNode::AppendAttribute(CXMLAttribute* attribute) {
  if (attribute == nullptr) return;
  m_attributes.emplace_back(attribute);
}

void CXMLNode::RemoveChildByName(const wchar_t* name) {
  auto found = std::find_if(m_children.begin(), m_children.end(),
                            [name](const auto& child) { return ExactlyEqual(child->Name(), name); });
  if (found == m_children.end()) return;
  CXMLNode* removed = found->get();
  // A cursor must not keep a pointer to a freed child.
  std::erase(m_childCursor.items, removed);
  m_childCursor.position = 0;
  m_children.erase(found);
}

void CXMLNode::RemoveChild(CXMLNode*& node) {
  if (node == nullptr) return;
  auto found = std::find_if(m_children.begin(), m_children.end(),
                            [node](const auto& child) { return child.get() == node; });
  if (found == m_children.end()) return;
  std::erase(m_childCursor.items, node);
  m_childCursor.position = 0;
  m_children.erase(found);
  node = nullptr;
}

CXMLNode* CXMLNode::Clone() {
  auto copy = std::make_unique<CXMLNode>(m_name.c_str());
  if (HasValue()) copy->SetValue(m_value->c_str());
  copy->m_declaration = m_declaration;
  for (const auto& attribute : m_attributes) {
    copy->m_attributes.push_back(
        std::make_unique<CXMLAttribute>(attribute->GetName(), attribute->GetValue()));
  }
  for (const auto& child : m_children) copy->m_children.emplace_back(child->Clone());
  ResetChildCursor();
  return copy.release();
}

bool CXMLNode::SetBinaryValue(const BYTE* bytes, std::size_t size) {
  m_value.reset();
  if (size > 0xC0000000u) return false;
  static const BYTE kNothing = 0;
  const DWORD length = static_cast<DWORD>(size);
  std::string encoded(Base64EncodedLength(length), '\0');
  if (bytes == nullptr && size != 0) return false;
  if (Base64Encode(encoded.data(), bytes != nullptr ? bytes : &kNothing, length) != kResultOk) {
    return false;
  }
  m_value = std::wstring(encoded.begin(), encoded.end());
  return true;
}

std::size_t CXMLNode::DecodeBinaryValue() {
  if (!m_value || m_value->empty()) return 0;
  std::string text;
  text.reserve(m_value->size());
  for (wchar_t c : *m_value) {
    // Only the Base64 alphabet and "=" are ASCII-sized here; anything else
    // fails the decode just as an invalid ASCII character would.
    if (c < 0 || c > 0x7F) return 0;
    text.push_back(static_cast<char>(c));
  }
  if (text.size() > 0xC0000000u) return 0;
  const DWORD capacity = static_cast<DWORD>(text.size() / 4 * 3 + 3);
  std::vector<BYTE> bytes(capacity + 2, 0);
  DWORD count = 0;
  if (Base64Decode(bytes.data(), capacity, &count, text.data(), static_cast<DWORD>(text.size())) !=
      kResultOk) {
    return 0;
  }
  bytes.resize(count + 2);
  bytes[count] = 0;
  bytes[count + 1] = 0;
  m_binary = std::move(bytes);
  m_binarySize = count;
  return count;
}

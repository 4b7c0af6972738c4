#include "common/xml/XMLParserEx.h"

#include "common/xml/XmlNumberText.h"
#include "common/xml/XmlText.h"

CXMLNode* CXMLParserEx::AddChild(CXMLNode* parent, const wchar_t* name) {
  return CXMLNode::AddChild(parent, name);
}

void CXMLParserEx::AddAttribute(CXMLNode* node, const wchar_t* name, const wchar_t* text) {
  CXMLNode::AddAttribute(node, name, text);
}

void CXMLParserEx::AddIntAttribute(CXMLNode* node, const wchar_t* name, INT value) {
  CXMLNode::AddIntAttribute(node, name, value);
}

void CXMLParserEx::SetAttributeInt(CXMLAttribute* attribute, INT value) {
  if (attribute == nullptr) return;
  attribute->SetValue(FormatXmlInt(value).c_str());
}

CXMLAttribute* CXMLParserEx::FindAttribute(CXMLNode* node, const wchar_t* name) {
  return node != nullptr ? node->FindAttributeByName(name) : nullptr;
}

CXMLNode* CXMLParserEx::FindChildByAttribute(CXMLNode* parent, const wchar_t* childName,
                                             const wchar_t* attributeName,
                                             const wchar_t* attributeValue) {
  if (parent == nullptr || childName == nullptr) return nullptr;
  for (const auto& child : parent->Children()) {
    if (child->Name() != childName) continue;
    CXMLAttribute* attribute = child->FindAttributeByName(attributeName);
    if (attribute != nullptr && XmlNamesEqual(attribute->GetValue(), attributeValue)) {
      return child.get();
    }
  }
  return nullptr;
}

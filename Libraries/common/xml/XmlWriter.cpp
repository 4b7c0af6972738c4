#include "common/xml/XmlWriter.h"

#include "common/xml/XMLNode.h"
#include "common/xml/XmlText.h"

void WriteXmlNode(const zvk::CXMLParser* parser, std::wstring& buffer, CXMLNode* node) {
  if (node == nullptr) return;
  buffer += L'<';
  if (node->IsDeclaration()) buffer += L'?';
  buffer += node->Name();
  for (const auto& attribute : node->Attributes()) {
    buffer += L' ';
    buffer += attribute->Name();
    buffer += L"=\"";
    buffer += EscapeXmlAttributeValue(attribute->Value());
    buffer += L'"';
  }
  if (node->IsDeclaration()) buffer += L'?';
  const bool empty = node->Children().empty() && !node->HasValue();
  if (empty) buffer += L" /";
  buffer += L'>';
  if (const wchar_t* value = node->GetEscapedValue()) buffer += value;
  for (const auto& child : node->Children()) WriteXmlNode(parser, buffer, child.get());
  if (node->IsDeclaration() || empty) return;
  buffer += L"</";
  buffer += node->Name();
  buffer += L'>';
}

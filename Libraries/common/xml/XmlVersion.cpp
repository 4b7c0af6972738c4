#include "common/xml/XmlVersion.h"

#include "common/xml/XMLNode.h"
#include "common/xml/XmlNumberText.h"
#include "common/xml/XmlText.h"

void WriteXmlVersionAttribute(CXMLNode* node, UINT major, UINT minor) {
  if (node == nullptr) return;
  if (major < 2) {
    CXMLNode::AddAttribute(node, L"version", L"1");
    return;
  }
  const std::wstring text = FormatXmlUInt(major) + L"." + FormatXmlUInt(minor);
  CXMLNode::AddAttribute(node, L"version", text.c_str());
}

int CheckXmlVersion(CXMLNode* element, UINT supportedMajor, UINT* major, UINT* minor) {
  UINT majorValue = 0;
  UINT minorValue = 0;
  int ok = element != nullptr && element->ParseVersion(&majorValue, &minorValue) &&
           majorValue <= supportedMajor;
  if (major != nullptr) *major = ok ? majorValue : 0;
  if (minor != nullptr) *minor = ok ? minorValue : 0;
  return ok ? 1 : 0;
}

int ReadXmlVersionAttribute(CXMLNode* element, const wchar_t* expectedName, UINT supportedMajor,
                            UINT* major, UINT* minor) {
  if (element == nullptr || !XmlNamesEqual(element->GetName(), expectedName)) {
    if (major != nullptr) *major = 0;
    if (minor != nullptr) *minor = 0;
    return 0;
  }
  return CheckXmlVersion(element, supportedMajor, major, minor);
}

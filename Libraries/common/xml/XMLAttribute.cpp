#include "common/xml/XMLAttribute.h"

CXMLAttribute::CXMLAttribute(const wchar_t* name, const wchar_t* value)
    : m_name(name != nullptr ? name : L""), m_value(value != nullptr ? value : L"") {}

void CXMLAttribute::SetValue(const wchar_t* value) { m_value = value != nullptr ? value : L""; }

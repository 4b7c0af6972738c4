#pragma once
// One attribute of a CXMLNode: a name and a value, both owned copies.
#include <string>

class CXMLAttribute {
 public:
  // Null texts are taken as empty.
  CXMLAttribute(const wchar_t* name, const wchar_t* value);

  const wchar_t* GetName() const { return m_name.c_str(); }
  const wchar_t* GetValue() const { return m_value.c_str(); }
  const std::wstring& Name() const { return m_name; }
  const std::wstring& Value() const { return m_value; }
  void SetValue(const wchar_t* value);

 private:
  std::wstring m_name;
  std::wstring m_value;
};

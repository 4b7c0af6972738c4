#pragma once
// The parser with a few building and search helpers that act on the nodes
// given. Nothing happens for null nodes or names.
#include "common/xml/XMLParser.h"

class CXMLParserEx : public zvk::CXMLParser {
 public:
  CXMLParserEx() = default;
  ~CXMLParserEx() override = default;

  // A new empty child appended to the parent, or null for a null parent.
  CXMLNode* AddChild(CXMLNode* parent, const wchar_t* name);
  void AddAttribute(CXMLNode* node, const wchar_t* name, const wchar_t* text);
  void AddIntAttribute(CXMLNode* node, const wchar_t* name, INT value);
  // Replaces the attribute's value by the decimal text of the value.
  void SetAttributeInt(CXMLAttribute* attribute, INT value);
  CXMLAttribute* FindAttribute(CXMLNode* node, const wchar_t* name);
  // Among the children named childName, the first whose attribute
  // attributeName has the value attributeValue.
  CXMLNode* FindChildByAttribute(CXMLNode* parent, const wchar_t* childName,
                                 const wchar_t* attributeName, const wchar_t* attributeValue);
};

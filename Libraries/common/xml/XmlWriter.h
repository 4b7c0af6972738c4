#pragma once
// The writer behind zvk::CXMLParser::ToXmlString, also called directly with a
// caller's own buffer. One line, no indentation; element text escaped;
// attribute values escaped only where they hold '"', '<', '>' or '&'.
#include <string>

class CXMLNode;
namespace zvk {
class CXMLParser;
}

void WriteXmlNode(const zvk::CXMLParser* parser, std::wstring& buffer, CXMLNode* node);

#pragma once
// The "version" attribute by which every saving object marks its element, and
// the check its reader makes: a document from a newer major version is
// refused.
#include "platform/WinTypes.h"

class CXMLNode;

// Appends "version": "1" for major versions 0 and 1 (the minor is then not
// written), otherwise "major.minor". Nothing for a null node.
void WriteXmlVersionAttribute(CXMLNode* node, UINT major, UINT minor);

// 1 when the element exists, its name equals expectedName, its version parses
// and major <= supportedMajor; otherwise 0 with both outputs 0.
int ReadXmlVersionAttribute(CXMLNode* element, const wchar_t* expectedName, UINT supportedMajor,
                            UINT* major, UINT* minor);

// The same without the name test.
int CheckXmlVersion(CXMLNode* element, UINT supportedMajor, UINT* major, UINT* minor);

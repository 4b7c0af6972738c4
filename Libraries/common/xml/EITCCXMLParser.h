#pragma once
// The parser on which the filter-preset and develop-mode command documents are
// built; it adds nothing to the base.
#include "common/xml/XMLParser.h"

class CEITCCXMLParser : public zvk::CXMLParser {
 public:
  CEITCCXMLParser();
  ~CEITCCXMLParser() override;
};

#include "common/xml/EITCCXMLParser.h"

CEITCCXMLParser::CEITCCXMLParser() = default;

CEITCCXMLParser::~CEITCCXMLParser() = default;

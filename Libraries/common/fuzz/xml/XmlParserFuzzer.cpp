// Feeds arbitrary text to the XML parser and, when it gives a tree, walks the
// tree through the writer and every typed reader. Only crashes and sanitizer
// reports count as findings.
#include "common/xml/XMLParser.h"
#include "common/xml/XmlVersion.h"
#include "platform/CodePages.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::wstring ToWide(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  // An odd first byte selects UTF-8 decoding, so that characters beyond
  // Latin-1 are reached; otherwise every byte is one character.
  if (data[0] & 1) {
    return Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  }
  return std::wstring(data + 1, data + size);
}

void ExerciseReaders(CXMLNode* node) {
  const wchar_t* text = nullptr;
  INT i = 0;
  UINT u = 0;
  BYTE b = 0;
  double d = 0;
  float f = 0;
  const BYTE* bytes = nullptr;
  XmlIntPoint ip;
  XmlFloatPoint fp;
  XmlDoublePoint dp;
  std::vector<INT> ints;
  std::vector<float> floats;
  std::vector<double> doubles;
  std::vector<XmlIntPoint> ipl;
  std::vector<XmlDoublePoint> dpl;
  for (const wchar_t* name : {L"a", L"X", L"Value", L"B"}) {
    node->GetChildText(name, &text);
    node->GetChildInt(name, &i);
    node->GetChildUInt(name, &u);
    node->GetChildByte(name, &b);
    node->GetChildDouble(name, &d);
    node->GetChildFloat(name, &f);
    node->GetChildBinary(name, &bytes);
    node->GetChildBase64Text(name, &text);
    node->GetChildPoint(name, &ip);
    node->GetChildFloatPoint(name, &fp);
    node->GetChildDoublePoint(name, &dp);
    node->ReadIntArray(name, ints);
    node->ReadFloatArray(name, floats);
    node->ReadDoubleArray(name, doubles);
    node->ReadIntPointList(name, ipl);
    node->ReadDoublePointList(name, dpl);
    node->GetAttributeText(name, &text);
    node->GetAttributeInt(name, &i);
  }
  UINT major = 0, minor = 0;
  ReadXmlVersionAttribute(node, node->GetName(), 2, &major, &minor);
  node->DecodeBinaryValue();
  node->GetEscapedValue();
  for (const auto& child : node->Children()) ExerciseReaders(child.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text = ToWide(data, size);
  zvk::CXMLParser parser;
  if (!parser.ParseText(text.c_str()) || parser.GetRoot() == nullptr) return 0;
  std::wstring written;
  parser.ToXmlString(written);
  ExerciseReaders(parser.GetRoot());
  CXMLNode* copy = parser.GetRoot()->Clone();
  zvk::CXMLParser again;
  again.SetRoot(copy);
  std::wstring rewritten;
  again.ToXmlString(rewritten);
  if (rewritten != written) __builtin_trap();  // a clone writes what its original writes
  again.ParseText(written.c_str());
  return 0;
}

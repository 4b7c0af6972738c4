// The typed-value half of CXMLNode: one value per element, arrays as a
// counted element with indexed entries, points as "X" and "Y" children.
#include "common/xml/XMLNode.h"

#include "common/xml/XmlNumberText.h"
#include "common/xml/XmlText.h"
#include "platform/CodePages.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr wchar_t kSize[] = L"Size";
constexpr wchar_t kValue[] = L"Value";
constexpr wchar_t kIndex[] = L"Index";
constexpr wchar_t kX[] = L"X";
constexpr wchar_t kY[] = L"Y";
constexpr wchar_t kVersion[] = L"version";
constexpr int kRealDecimals = 12;

// Creates the element with its text and hands it to the parent, when one is
// given.
CXMLNode* MakeTextChild(CXMLNode* parent, const wchar_t* name, const std::wstring& text) {
  if (name == nullptr) return nullptr;
  auto* child = new CXMLNode(name);
  child->SetValue(text.c_str());
  if (parent != nullptr) parent->AppendChild(child);
  return child;
}

// The text of a named child, or null when the child or its text is missing.
const wchar_t* ChildNumberText(CXMLNode& node, const wchar_t* name) {
  CXMLNode* child = node.FindChildElement(name);
  if (child == nullptr || !child->HasValue()) return nullptr;
  return child->GetValue();
}

template <typename Point, typename WriteCoordinate>
CXMLNode* AddPoint(CXMLNode* parent, const wchar_t* name, const Point& point,
                   WriteCoordinate write) {
  CXMLNode* element = CXMLNode::AddChild(parent, name);
  if (element == nullptr) {
    if (parent != nullptr || name == nullptr) return nullptr;
    element = new CXMLNode(name);
  }
  if (write(element, kX, point.x) == nullptr || write(element, kY, point.y) == nullptr) {
    if (parent != nullptr) {
      parent->RemoveChild(element);
    } else {
      delete element;
    }
    return nullptr;
  }
  return element;
}

template <typename Point, typename ReadCoordinate>
int GetPoint(CXMLNode& node, const wchar_t* name, Point* point, ReadCoordinate read) {
  if (point == nullptr) return 0;
  *point = Point{};
  CXMLNode* element = node.FindChildElement(name);
  if (element == nullptr) return 0;
  const wchar_t* x = ChildNumberText(*element, kX);
  if (x == nullptr) return 0;
  point->x = read(x);
  const wchar_t* y = ChildNumberText(*element, kY);
  if (y == nullptr) return 0;
  point->y = read(y);
  return 1;
}

template <typename T, typename Format>
int WriteArray(CXMLNode* parent, const wchar_t* name, const std::vector<T>& array,
               Format format) {
  CXMLNode* element = CXMLNode::AddChild(parent, name);
  if (element == nullptr) return 0;
  CXMLNode::AddIntAttribute(element, kSize, static_cast<INT>(array.size()));
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (array[i] == T{}) continue;  // a NaN compares unequal and is written
    CXMLNode* value = MakeTextChild(element, kValue, format(array[i]));
    if (value == nullptr) return 0;
    CXMLNode::AddIntAttribute(value, kIndex, static_cast<INT>(i));
  }
  return 1;
}

template <typename T, typename Read>
int ReadArray(CXMLNode& node, const wchar_t* name, std::vector<T>& array, Read read) {
  CXMLNode* element = node.FindChildElement(name);
  if (element == nullptr) return 0;
  CXMLAttribute* size = element->FindAttributeByName(kSize);
  if (size == nullptr) return 0;
  const INT count = ReadXmlInt(size->GetValue());
  if (count < 0 || count > CXMLNode::kMaxArraySize) return 0;
  array.resize(static_cast<std::size_t>(count));
  std::vector<CXMLNode*> values;
  element->FindChildren(kValue, values);
  for (CXMLNode* value : values) {
    CXMLAttribute* index = value->FindAttributeByName(kIndex);
    if (index == nullptr) {
      array.clear();
      return 0;
    }
    const INT position = ReadXmlInt(index->GetValue());
    if (position < 0 || position >= count) continue;
    array[static_cast<std::size_t>(position)] = read(value->GetValue());
  }
  return 1;
}

template <typename Point, typename Format>
int WritePointList(CXMLNode* parent, const wchar_t* name, const std::vector<Point>& list,
                   Format format) {
  if (list.empty()) return 1;
  if (parent == nullptr || name == nullptr) return 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    CXMLNode* element = CXMLNode::AddChild(parent, name);
    if (element == nullptr) return 0;
    CXMLNode::AddIntAttribute(element, kIndex, static_cast<INT>(i));
    if (MakeTextChild(element, kX, format(list[i].x)) == nullptr ||
        MakeTextChild(element, kY, format(list[i].y)) == nullptr) {
      return 0;
    }
  }
  return 1;
}

template <typename Point, typename Read>
int ReadPointList(CXMLNode& node, const wchar_t* name, std::vector<Point>& list, Read read) {
  list.clear();
  std::vector<CXMLNode*> elements;
  node.FindChildren(name, elements);
  std::vector<std::pair<INT, Point>> points;
  points.reserve(elements.size());
  for (CXMLNode* element : elements) {
    CXMLAttribute* index = element->FindAttributeByName(kIndex);
    const wchar_t* x = ChildNumberText(*element, kX);
    const wchar_t* y = ChildNumberText(*element, kY);
    if (index == nullptr || x == nullptr || y == nullptr) return 0;
    Point point;
    point.x = read(x);
    point.y = read(y);
    points.emplace_back(ReadXmlInt(index->GetValue()), point);
  }
  std::stable_sort(points.begin(), points.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : points) list.push_back(entry.second);
  return 1;
}

std::wstring FormatReal(double value) { return FormatXmlFixed(value, kRealDecimals); }

}  // namespace

// ---- Writers

CXMLNode* CXMLNode::AddChild(CXMLNode* parent, const wchar_t* name) {
  if (parent == nullptr || name == nullptr) return nullptr;
  auto* child = new CXMLNode(name);
  parent->AppendChild(child);
  return child;
}

void CXMLNode::AddAttribute(CXMLNode* node, const wchar_t* name, const wchar_t* text) {
  if (node == nullptr || name == nullptr) return;
  node->AppendAttribute(new CXMLAttribute(name, text));
}

void CXMLNode::AddIntAttribute(CXMLNode* node, const wchar_t* name, INT value) {
  AddAttribute(node, name, FormatXmlInt(value).c_str());
}

void CXMLNode::AddUIntAttribute(CXMLNode* node, const wchar_t* name, UINT value) {
  AddAttribute(node, name, FormatXmlUInt(value).c_str());
}

CXMLNode* CXMLNode::AddTextChild(CXMLNode* parent, const wchar_t* name, const wchar_t* text) {
  if (name == nullptr) return nullptr;
  auto* child = new CXMLNode(name);
  child->SetValue(text);
  if (parent != nullptr) parent->AppendChild(child);
  return child;
}

CXMLNode* CXMLNode::AddIntChild(CXMLNode* parent, const wchar_t* name, INT value) {
  return MakeTextChild(parent, name, FormatXmlInt(value));
}

CXMLNode* CXMLNode::AddUIntChild(CXMLNode* parent, const wchar_t* name, UINT value) {
  return MakeTextChild(parent, name, FormatXmlUInt(value));
}

CXMLNode* CXMLNode::AddDoubleChild(CXMLNode* parent, const wchar_t* name, double value) {
  return MakeTextChild(parent, name, FormatReal(value));
}

CXMLNode* CXMLNode::AddBinaryChild(CXMLNode* parent, const wchar_t* name, const wchar_t* text) {
  if (name == nullptr) return nullptr;
  const std::string units = WideToUtf16LE(text != nullptr ? text : L"");
  auto child = std::make_unique<CXMLNode>(name);
  if (!child->SetBinaryValue(reinterpret_cast<const BYTE*>(units.data()), units.size())) {
    return nullptr;
  }
  CXMLNode* result = child.release();
  if (parent != nullptr) parent->AppendChild(result);
  return result;
}

CXMLNode* CXMLNode::AddPointChild(CXMLNode* parent, const wchar_t* name, XmlIntPoint point) {
  return AddPoint(parent, name, point, [](CXMLNode* element, const wchar_t* axis, LONG v) {
    return AddIntChild(element, axis, v);
  });
}

CXMLNode* CXMLNode::AddFloatPointChild(CXMLNode* parent, const wchar_t* name,
                                       XmlFloatPoint point) {
  return AddPoint(parent, name, point, [](CXMLNode* element, const wchar_t* axis, float v) {
    return AddDoubleChild(element, axis, static_cast<double>(v));
  });
}

CXMLNode* CXMLNode::AddDoublePointChild(CXMLNode* parent, const wchar_t* name,
                                        XmlDoublePoint point) {
  return AddPoint(parent, name, point, [](CXMLNode* element, const wchar_t* axis, double v) {
    return AddDoubleChild(element, axis, v);
  });
}

int CXMLNode::WriteIntArray(CXMLNode* parent, const wchar_t* name, const std::vector<INT>& array) {
  return WriteArray(parent, name, array, [](INT v) { return FormatXmlInt(v); });
}

int CXMLNode::WriteFloatArray(CXMLNode* parent, const wchar_t* name,
                              const std::vector<float>& array) {
  return WriteArray(parent, name, array, [](float v) { return FormatReal(v); });
}

int CXMLNode::WriteDoubleArray(CXMLNode* parent, const wchar_t* name,
                               const std::vector<double>& array) {
  return WriteArray(parent, name, array, [](double v) { return FormatReal(v); });
}

int CXMLNode::WriteIntPointList(CXMLNode* parent, const wchar_t* name,
                                const std::vector<XmlIntPoint>& list) {
  return WritePointList(parent, name, list, [](LONG v) { return FormatXmlInt(v); });
}

int CXMLNode::WriteDoublePointList(CXMLNode* parent, const wchar_t* name,
                                   const std::vector<XmlDoublePoint>& list) {
  return WritePointList(parent, name, list, [](double v) { return FormatReal(v); });
}

// ---- Readers

int CXMLNode::GetChildText(const wchar_t* name, const wchar_t** text) {
  CXMLNode* child = FindChildElement(name);
  if (child == nullptr) return 0;
  if (text != nullptr) *text = child->GetValue();
  return 1;
}

int CXMLNode::GetChildInt(const wchar_t* name, INT* value) {
  const wchar_t* text = ChildNumberText(*this, name);
  if (text == nullptr || value == nullptr) return 0;
  *value = ReadXmlInt(text);
  return 1;
}

int CXMLNode::GetChildByte(const wchar_t* name, BYTE* value) {
  INT number = 0;
  if (value == nullptr || !GetChildInt(name, &number)) return 0;
  *value = static_cast<BYTE>(static_cast<UINT>(number) & 0xFFu);
  return 1;
}

int CXMLNode::GetChildUInt(const wchar_t* name, UINT* value) {
  const wchar_t* text = ChildNumberText(*this, name);
  if (text == nullptr || value == nullptr) return 0;
  *value = ReadXmlUInt(text);
  return 1;
}

int CXMLNode::GetChildDouble(const wchar_t* name, double* value) {
  const wchar_t* text = ChildNumberText(*this, name);
  if (text == nullptr || value == nullptr) return 0;
  *value = ReadXmlDouble(text);
  return 1;
}

int CXMLNode::GetChildFloat(const wchar_t* name, float* value) {
  const wchar_t* text = ChildNumberText(*this, name);
  if (text == nullptr || value == nullptr) return 0;
  *value = static_cast<float>(ReadXmlDouble(text));
  return 1;
}

int CXMLNode::GetChildBinary(const wchar_t* name, const BYTE** bytes, std::size_t* size) {
  CXMLNode* child = FindChildElement(name);
  if (child == nullptr) return 0;
  child->DecodeBinaryValue();
  if (bytes != nullptr) *bytes = child->GetBinaryBuffer();
  if (size != nullptr) *size = child->GetBinarySize();
  return 1;
}

int CXMLNode::GetChildBase64Text(const wchar_t* name, const wchar_t** text) {
  CXMLNode* child = FindChildElement(name);
  if (child == nullptr || text == nullptr) return 0;
  const std::size_t count = child->DecodeBinaryValue();
  if (count == 0) return 0;
  child->m_decodedText = Utf16LEToWide(child->GetBinaryBuffer(), count);
  *text = child->m_decodedText->c_str();
  return 1;
}

int CXMLNode::GetChildPoint(const wchar_t* name, XmlIntPoint* point) {
  return GetPoint(*this, name, point, [](const wchar_t* t) { return ReadXmlInt(t); });
}

int CXMLNode::GetChildFloatPoint(const wchar_t* name, XmlFloatPoint* point) {
  return GetPoint(*this, name, point,
                  [](const wchar_t* t) { return static_cast<float>(ReadXmlDouble(t)); });
}

int CXMLNode::GetChildDoublePoint(const wchar_t* name, XmlDoublePoint* point) {
  return GetPoint(*this, name, point, [](const wchar_t* t) { return ReadXmlDouble(t); });
}

int CXMLNode::ReadIntArray(const wchar_t* name, std::vector<INT>& array) {
  return ReadArray(*this, name, array, [](const wchar_t* t) { return ReadXmlInt(t); });
}

int CXMLNode::ReadFloatArray(const wchar_t* name, std::vector<float>& array) {
  return ReadArray(*this, name, array,
                   [](const wchar_t* t) { return static_cast<float>(ReadXmlDouble(t)); });
}

int CXMLNode::ReadDoubleArray(const wchar_t* name, std::vector<double>& array) {
  return ReadArray(*this, name, array, [](const wchar_t* t) { return ReadXmlDouble(t); });
}

int CXMLNode::ReadIntPointList(const wchar_t* name, std::vector<XmlIntPoint>& list) {
  return ReadPointList(*this, name, list,
                       [](const wchar_t* t) { return static_cast<LONG>(ReadXmlInt(t)); });
}

int CXMLNode::ReadDoublePointList(const wchar_t* name, std::vector<XmlDoublePoint>& list) {
  return ReadPointList(*this, name, list, [](const wchar_t* t) { return ReadXmlDouble(t); });
}

int CXMLNode::GetAttributeText(const wchar_t* name, const wchar_t** text) {
  CXMLAttribute* attribute = FindAttributeByName(name);
  if (attribute == nullptr) return 0;
  if (text != nullptr) *text = attribute->GetValue();
  return 1;
}

int CXMLNode::GetAttributeInt(const wchar_t* name, INT* value) {
  CXMLAttribute* attribute = FindAttributeByName(name);
  if (attribute == nullptr || attribute->Value().empty() || value == nullptr) return 0;
  *value = ReadXmlInt(attribute->GetValue());
  return 1;
}

const wchar_t* CXMLNode::GetVersionText() {
  CXMLAttribute* attribute = FindAttributeByName(kVersion);
  return attribute != nullptr ? attribute->GetValue() : nullptr;
}

int CXMLNode::ParseVersion(UINT* major, UINT* minor) {
  UINT majorValue = 0;
  UINT minorValue = 0;
  auto finish = [&](int result) {
    if (major != nullptr) *major = result ? majorValue : 0;
    if (minor != nullptr) *minor = result ? minorValue : 0;
    return result;
  };
  const wchar_t* text = GetVersionText();
  if (text == nullptr) return finish(0);
  const wchar_t* p = text;
  while (*p == L' ' || *p == L'\t' || *p == L'\r' || *p == L'\n') ++p;
  ReadXmlDecimalDigits(p, majorValue);
  if (*p == L'\0') return finish(1);
  if (*p != L'.') return finish(0);
  ++p;
  ReadXmlDecimalDigits(p, minorValue);
  if (*p == L'\0' || *p == L'.') return finish(1);
  return finish(0);
}

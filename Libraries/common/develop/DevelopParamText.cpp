#include "common/develop/DevelopParamText.h"

#include "common/xml/XmlNumberText.h"
#include "platform/CodePages.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr wchar_t kIntEnd[] = L"</int>";
constexpr wchar_t kFloatEnd[] = L"</float>";
constexpr wchar_t kParametersEnd[] = L"</parameters>";
constexpr wchar_t kCurveFolder[] = L"RAW Defaults";
constexpr wchar_t kCurveFile[] = L"BrightnessContrastDefaultCurve.xml";
constexpr int kFloatDecimals = 6;

struct FloatSetting {
  const wchar_t* id;
  float value;
};

struct IntSetting {
  const wchar_t* id;
  int value;
};

// The geometry of the whole image: the corners and side middles of the unit
// square from the top-left corner down, along the bottom, up and back.
constexpr FloatSetting kGeometryPoints[] = {
    {L"Point0_X", 0.0f}, {L"Point0_Y", 0.0f}, {L"Point1_X", 0.0f}, {L"Point1_Y", 0.5f},
    {L"Point2_X", 0.0f}, {L"Point2_Y", 1.0f}, {L"Point3_X", 0.5f}, {L"Point3_Y", 1.0f},
    {L"Point4_X", 1.0f}, {L"Point4_Y", 1.0f}, {L"Point5_X", 1.0f}, {L"Point5_Y", 0.5f},
    {L"Point6_X", 1.0f}, {L"Point6_Y", 0.0f}, {L"Point7_X", 0.5f}, {L"Point7_Y", 0.0f},
};

constexpr IntSetting kGeometryInts[] = {
    {L"Straighten", 0},          {L"Rotation", 0},
    {L"IsCropAreaDefined", 0},   {L"CroppedRotatedWidth", 0},
    {L"CroppedRotatedHeight", 0},
};

std::wstring FormatFloat(float value) {
  return FormatXmlFixed(static_cast<double>(value), kFloatDecimals);
}

}  // namespace

DevelopParamText::DevelopParamText(const wchar_t* settingsText)
    : m_settingsText(settingsText != nullptr ? settingsText : L"") {}

std::wstring DevelopParamText::IntTag(const wchar_t* id) {
  return std::wstring(L"<int id=\"") + (id != nullptr ? id : L"") + L"\">";
}

std::wstring DevelopParamText::FloatTag(const wchar_t* id) {
  return std::wstring(L"<float id=\"") + (id != nullptr ? id : L"") + L"\">";
}

int DevelopParamText::GetIntValue(const std::wstring& startTag) const {
  if (m_settingsText.size() < 2 || startTag.empty()) return 0;
  const std::size_t tag = m_settingsText.find(startTag);
  if (tag == std::wstring::npos || tag < 2) return 0;
  const std::size_t valueStart = tag + startTag.size();
  const std::size_t end = m_settingsText.find(kIntEnd, valueStart);
  if (end == std::wstring::npos) return 0;
  return ReadXmlInt(m_settingsText.substr(valueStart, end - valueStart).c_str());
}

bool DevelopParamText::SetValue(const std::wstring& startTag, const wchar_t* endTag,
                                const std::wstring& value) {
  if (m_settingsText.size() < 2 || startTag.empty()) return false;
  const std::size_t tag = m_settingsText.find(startTag);
  if (tag == std::wstring::npos) return false;
  const std::size_t end = m_settingsText.find(endTag, tag + startTag.size());
  if (end == std::wstring::npos) return false;
  m_settingsText.replace(tag, end - tag, startTag + value);
  return true;
}

bool DevelopParamText::InsertLine(const std::wstring& line) {
  if (m_settingsText.size() < 2) return false;
  const std::size_t end = m_settingsText.find(kParametersEnd);
  if (end == std::wstring::npos || end < 2) return false;
  m_settingsText.insert(end, line);
  return true;
}

bool DevelopParamText::SetIntValue(const std::wstring& startTag, int value) {
  return SetValue(startTag, kIntEnd, FormatXmlInt(value));
}

bool DevelopParamText::InsertIntValue(const std::wstring& startTag, int value) {
  return InsertLine(L"\t\t" + startTag + FormatXmlInt(value) + kIntEnd + L"\n");
}

bool DevelopParamText::SetFloatValue(const std::wstring& startTag, float value) {
  return SetValue(startTag, kFloatEnd, FormatFloat(value));
}

bool DevelopParamText::InsertFloatValue(const std::wstring& startTag, float value) {
  return InsertLine(L"\t\t" + startTag + FormatFloat(value) + kFloatEnd + L"\n");
}

void DevelopParamText::SetOrInsertInt(const wchar_t* id, int value) {
  const std::wstring tag = IntTag(id);
  if (!SetIntValue(tag, value)) InsertIntValue(tag, value);
}

void DevelopParamText::SetOrInsertFloat(const wchar_t* id, float value) {
  const std::wstring tag = FloatTag(id);
  if (!SetFloatValue(tag, value)) InsertFloatValue(tag, value);
}

bool DevelopParamText::GetCroppedRotatedSize(int* width, int* height) const {
  const int w = GetIntValue(IntTag(L"CroppedRotatedWidth"));
  const int h = GetIntValue(IntTag(L"CroppedRotatedHeight"));
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
  return w != 0 && h != 0;
}

void DevelopParamText::SetCroppedRotatedSize(int width, int height) {
  SetOrInsertInt(L"CroppedRotatedWidth", width);
  SetOrInsertInt(L"CroppedRotatedHeight", height);
}

bool DevelopParamText::GetWhiteBalance(int* temperature, int* tint) const {
  const int t = GetIntValue(IntTag(L"WBTemperature"));
  if (temperature != nullptr) *temperature = t;
  if (tint != nullptr) *tint = GetIntValue(IntTag(L"WBTint"));
  return t != 0;
}

int DevelopParamText::GetUseMultipliersForAsShotWhiteBalance() const {
  return GetIntValue(IntTag(L"UseMultipliersForAsShotWhiteBalance"));
}

void DevelopParamText::SetWhiteBalance(int temperature, int tint) {
  SetOrInsertInt(L"ApplyWB", 1);
  SetOrInsertInt(L"WBTemperature", temperature);
  SetOrInsertInt(L"WBTint", tint);
  SetOrInsertInt(L"UseMultipliersForAsShotWhiteBalance", 0);
}

void DevelopParamText::ResetGeometry() {
  for (const FloatSetting& point : kGeometryPoints) SetOrInsertFloat(point.id, point.value);
  for (const IntSetting& setting : kGeometryInts) SetOrInsertInt(setting.id, setting.value);
}

const std::wstring& DevelopParamText::LoadDefaultCurve(const wchar_t* folder) {
  m_defaultCurve.clear();
  if (folder == nullptr) return m_defaultCurve;
  const std::wstring path = std::wstring(folder) + L"/" + kCurveFolder + L"/" + kCurveFile;
  std::ifstream file(WideToUtf8(path), std::ios::binary);
  if (!file) return m_defaultCurve;
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  if (bytes.empty()) return m_defaultCurve;
  std::wstring text = Utf16LEToWide(bytes.data(), bytes.size());
  // The file starts with a byte-order mark; a file without one keeps its
  // first character.
  if (!text.empty() && text.front() == L'\uFEFF') text.erase(0, 1);
  m_defaultCurve = std::move(text);
  return m_defaultCurve;
}

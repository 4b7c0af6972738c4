#pragma once
// A RAW image's develop settings text, edited by plain text search: every
// setting is one line holding an int or float element whose "id" names it,
// all inside a "parameters" element. Nothing checks that the text is
// well-formed, and nothing outside the one setting being edited changes.
//
// Settings are named by their whole start tag, for example
// <int id="CroppedRotatedWidth">; IntTag and FloatTag build it.
#include <string>

class DevelopParamText {
 public:
  // Null gives an empty settings text.
  explicit DevelopParamText(const wchar_t* settingsText = nullptr);

  const std::wstring& GetText() const { return m_settingsText; }
  const std::wstring& GetDefaultCurve() const { return m_defaultCurve; }

  static std::wstring IntTag(const wchar_t* id);
  static std::wstring FloatTag(const wchar_t* id);

  // The number between the tag and the next "</int>", read like wcstol; 0
  // when the text is shorter than 2 characters, the tag is missing or starts
  // at position 0 or 1, or no "</int>" follows.
  int GetIntValue(const std::wstring& startTag) const;
  // Replaces the first occurrence's value; false when the tag or its end tag
  // is missing.
  bool SetIntValue(const std::wstring& startTag, int value);
  // Adds "\t\t<tag>value</int>\n" just before "</parameters>".
  bool InsertIntValue(const std::wstring& startTag, int value);
  // The same for real settings, written with six decimals.
  bool SetFloatValue(const std::wstring& startTag, float value);
  bool InsertFloatValue(const std::wstring& startTag, float value);

  // True only when both are not 0.
  bool GetCroppedRotatedSize(int* width, int* height) const;
  void SetCroppedRotatedSize(int width, int height);

  // True when the temperature is not 0; each value is 0 when absent.
  bool GetWhiteBalance(int* temperature, int* tint) const;
  int GetUseMultipliersForAsShotWhiteBalance() const;
  // Sets ApplyWB 1, the temperature, the tint and
  // UseMultipliersForAsShotWhiteBalance 0, adding missing settings.
  void SetWhiteBalance(int temperature, int tint);
  // Makes the eight geometry points the whole image and clears straighten,
  // rotation and crop.
  void ResetGeometry();

  // Reads "RAW Defaults/BrightnessContrastDefaultCurve.xml" of the folder
  // (UTF-16LE with a byte-order mark) as the default curve text; empty when
  // the file cannot be read.
  const std::wstring& LoadDefaultCurve(const wchar_t* folder);

 private:
  bool SetValue(const std::wstring& startTag, const wchar_t* endTag, const std::wstring& value);
  bool InsertLine(const std::wstring& line);
  void SetOrInsertInt(const wchar_t* id, int value);
  void SetOrInsertFloat(const wchar_t* id, float value);

  std::wstring m_defaultCurve;
  std::wstring m_settingsText;
};

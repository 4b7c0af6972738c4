#pragma once
// Character-entity handling and trimming of the program's own XML. Only the
// entities below are known; every other ampersand is ordinary text.
#include <string>
#include <string_view>

// In place, one pass from left to right: "&amp;" -> "&", "&lt;" -> "<",
// "&gt;" -> ">". The result of a replacement is not examined again.
void UnescapeXmlText(std::wstring& text);

// The same for attribute values, which also know "&quot;".
void UnescapeXmlAttributeValue(std::wstring& text);

// "&" -> "&amp;", "<" -> "&lt;", ">" -> "&gt;"; quotes stay as they are.
std::wstring EscapeXmlText(std::wstring_view text);

// As EscapeXmlText, and '"' -> "&quot;", so that a value can never end its
// attribute or its tag early. A value without these characters is unchanged.
std::wstring EscapeXmlAttributeValue(std::wstring_view text);

// True when EscapeXmlText would change the text.
bool NeedsXmlTextEscape(std::wstring_view text);

// In place, removes every leading and trailing character that is in the set.
void TrimChars(std::wstring& text, const wchar_t* set);

// The white space of the program's XML: space, carriage return, line feed
// (no tab).
inline constexpr wchar_t kXmlWhiteSpace[] = L" \r\n";

// The name comparison of the searches that the system's string compare did:
// names are the program's own ASCII words, so equal means equal character by
// character. Null equals only null.
bool XmlNamesEqual(const wchar_t* a, const wchar_t* b);

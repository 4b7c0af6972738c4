#include "common/xml/XmlText.h"

#include <cwchar>

namespace {

struct Entity {
  std::wstring_view text;
  wchar_t character;
};

constexpr Entity kTextEntities[] = {{L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}};
constexpr Entity kAttributeEntities[] = {
    {L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&quot;", L'"'}};

template <std::size_t N>
void Unescape(std::wstring& text, const Entity (&entities)[N]) {
  if (text.find(L'&') == std::wstring::npos) return;
  std::wstring out;
  out.reserve(text.size());
  std::wstring_view rest(text);
  while (!rest.empty()) {
    bool replaced = false;
    if (rest.front() == L'&') {
      for (const Entity& entity : entities) {
        if (rest.starts_with(entity.text)) {
          out.push_back(entity.character);
          rest.remove_prefix(entity.text.size());
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) {
      out.push_back(rest.front());
      rest.remove_prefix(1);
    }
  }
  text.swap(out);
}

std::wstring Escape(std::wstring_view text, bool quotes) {
  std::wstring out;
  out.reserve(text.size() + 16);
  for (wchar_t c : text) {
    switch (c) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'"':
        if (quotes) {
          out += L"&quot;";
          break;
        }
        out.push_back(c);
        break;
      default: out.push_back(c); break;
    }
  }
  return out;
}

}  // namespace

void UnescapeXmlText(std::wstring& text) { Unescape(text, kTextEntities); }

void UnescapeXmlAttributeValue(std::wstring& text) { Unescape(text, kAttributeEntities); }

std::wstring EscapeXmlText(std::wstring_view text) { return Escape(text, false); }

std::wstring EscapeXmlAttributeValue(std::wstring_view text) {
  if (text.find_first_of(L"&<>\"") == std::wstring_view::npos) return std::wstring(text);
  return Escape(text, true);
}

bool NeedsXmlTextEscape(std::wstring_view text) {
  return text.find_first_of(L"&<>") != std::wstring_view::npos;
}

void TrimChars(std::wstring& text, const wchar_t* set) {
  if (set == nullptr || *set == L'\0') return;
  std::size_t first = text.find_first_not_of(set);
  if (first == std::wstring::npos) {
    text.clear();
    return;
  }
  std::size_t last = text.find_last_not_of(set);
  text.erase(last + 1);
  text.erase(0, first);
}

bool XmlNamesEqual(const wchar_t* a, const wchar_t* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return std::wcscmp(a, b) == 0;
}

#pragma once
// Named HTML character references (those of HTML 4.01 and "&apos;") with the
// one character each stands for, for place names that a web service returns.
#include <array>
#include <string>

struct HtmlEntity
{
    const wchar_t* entity;       // "&amp;", with "&" and ";"
    const wchar_t* replacement;  // exactly one character
};

constexpr int kHtmlEntityCount = 253;

// In processing order: "&quot;", "&gt;", "&apos;", "&lt;", "&amp;", then the
// rest, whose order does not change any result.
extern const std::array<HtmlEntity, kHtmlEntityCount> HtmlEntityTable;

// Replaces, in place, every reference of the table by its character. Each
// entry is applied once over the whole text in table order, so an "&" that
// "&amp;" produces can form a reference that a later entry decodes (but not
// one of the four entries before it). Numeric references and unknown names
// stay as they are. "&nbsp;" becomes an ordinary space.
void DecodeHtmlEntities(std::wstring& text);

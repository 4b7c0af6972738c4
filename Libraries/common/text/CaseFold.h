#pragma once
// Case-insensitive comparison of characters for matching names and
// extensions. Independent of the process locale: Unicode lower-case mapping
// of single characters (no expansions such as German sharp s).

wchar_t FoldCase(wchar_t c);

// -1, 0 or 1 comparing the folded characters of both texts.
int CompareNoCase(const wchar_t* a, const wchar_t* b);

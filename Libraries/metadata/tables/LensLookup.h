#pragma once
// Lookups on the lens-name tables: the maker-note decoders find a lens
// identifier with them before they store it as a lens key text, and display
// code turns stored lens key texts back into lens names.
//
// Nothing here reports an error: an unknown maker or key gives -1 (or 0 for
// the counts), and a text of another form is returned unchanged.
#include <cstdint>
#include <memory>
#include <string>

// Index of the first row carrying `key` (taken as an unsigned 16-bit number)
// in the table that `makerName` selects ("CANON", "PENTAX", "SAMSUNG" or
// "SONY", any letter case); -1 when the maker is none of them or the key is
// not in the table.
int FindLensIndex(const std::wstring& makerName, int key);

// Index of the first row carrying `key` in the Nikon table, or -1.
int FindNikonLensIndex(std::uint64_t key);

// Number of consecutive rows from `index` on that carry that row's key (at
// least 1); 0 when the maker is unknown or the index is outside the table.
int CountLensAlternatives(const std::wstring& makerName, int index);
int CountNikonLensAlternatives(int index);

// The text under which a decoded lens identifier is stored: "CANON_4143",
// and for Nikon "NIKON_" with the upper and lower 32 bits of the key in
// upper-case hexadecimal, joined by "-".
std::wstring LensKeyText(const std::wstring& makerName, int key);
std::wstring NikonLensKeyText(std::uint64_t key);

// Turns a lens key text into the name to show: the first name of the key's
// run, followed by " or Other Lens" when `appendAlternativesSuffix` is set and
// other lenses share the key. A text that does not resolve comes back as it
// is. The caller owns the returned string.
std::unique_ptr<wchar_t[]> GetLensDisplayName(const std::wstring& lensKeyText, bool appendAlternativesSuffix);
std::unique_ptr<wchar_t[]> GetNikonLensDisplayName(const std::wstring& lensKeyText, bool appendAlternativesSuffix);

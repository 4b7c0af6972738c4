#include "common/text/CaseFold.h"

#include <locale.h>
#include <wctype.h>

namespace {

// A UTF-8 character-type locale, made once, so that folding does not depend
// on what setlocale the program made.
locale_t FoldingLocale() {
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (made == static_cast<locale_t>(0)) made = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    return made;
  }();
  return locale;
}

}  // namespace

wchar_t FoldCase(wchar_t c) {
  if (c < 0x80) return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
  locale_t locale = FoldingLocale();
  if (locale == static_cast<locale_t>(0)) return c;
  return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), locale));
}

int CompareNoCase(const wchar_t* a, const wchar_t* b) {
  for (;; ++a, ++b) {
    wchar_t fa = FoldCase(*a);
    wchar_t fb = FoldCase(*b);
    if (fa != fb) return fa < fb ? -1 : 1;
    if (*a == L'\0') return 0;
  }
}

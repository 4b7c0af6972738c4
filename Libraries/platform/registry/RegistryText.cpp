#include "platform/registry/RegistryText.h"

#include "platform/CodePages.h"

#include <cwctype>
#include <locale.h>

namespace registry_detail {

namespace {

locale_t FoldingLocale()
{
    static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

}  // namespace

std::string FoldName(std::wstring_view name)
{
    std::wstring folded(name);
    locale_t locale = FoldingLocale();
    for (wchar_t& c : folded) {
        if (c < 0x80)
            c = (c >= L'A' && c <= L'Z') ? c + (L'a' - L'A') : c;
        else if (locale != static_cast<locale_t>(0))
            c = static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), locale));
    }
    return WideToUtf8(folded);
}

}  // namespace registry_detail

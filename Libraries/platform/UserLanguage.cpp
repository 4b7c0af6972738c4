#include "platform/UserLanguage.h"

#include "platform/ThreadLocale.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct LanguageName {
    const char* name;   // "ll" or "ll_CC"
    LANGID id;
};

// Countries first, so that "de_AT" is not taken for "de".
constexpr LanguageName kLanguages[] = {
    {"en_US", 0x0409}, {"en_GB", 0x0809}, {"de_DE", 0x0407}, {"de_AT", 0x0C07}, {"de_CH", 0x0807},
    {"fr_FR", 0x040C}, {"fr_CA", 0x0C0C}, {"es_ES", 0x0C0A}, {"it_IT", 0x0410}, {"nl_NL", 0x0413},
    {"pt_BR", 0x0416}, {"pt_PT", 0x0816}, {"ja_JP", 0x0411}, {"zh_CN", 0x0804}, {"zh_TW", 0x0404},
    {"en", 0x0409}, {"de", 0x0407}, {"fr", 0x040C}, {"es", 0x0C0A}, {"it", 0x0410}, {"nl", 0x0413},
    {"pt", 0x0416}, {"ja", 0x0411}, {"zh", 0x0804}, {"ru", 0x0419}, {"pl", 0x0415}, {"sv", 0x041D},
    {"da", 0x0406}, {"fi", 0x040B}, {"nb", 0x0414}, {"ko", 0x0412}, {"cs", 0x0405},
};

}  // namespace

LANGID GetUserDefaultLangID()
{
    const char* value = nullptr;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        value = std::getenv(variable);
        if (value && *value)
            break;
    }
    const LANGID fallback = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    if (!value || !*value)
        return fallback;
    // "de_DE.UTF-8@euro" -> "de_DE"
    const std::string locale(value, std::strcspn(value, ".@"));
    for (const LanguageName& language : kLanguages)
        if (locale == language.name)
            return language.id;
    const std::string primary = locale.substr(0, locale.find('_'));
    for (const LanguageName& language : kLanguages)
        if (primary == language.name)
            return language.id;
    return fallback;
}

#include "app/application/LanguageModule.h"

#include "common/registry/RegistryKey.h"
#include "framework/res/Resources.h"
#include "platform/CodePages.h"

#include <cwctype>
#include <memory>

namespace {

constexpr wchar_t kLanguageKey[] = L"SOFTWARE\\Zvk Systems\\ResourceLangID";
constexpr wchar_t kDefaultLanguage[] = L"1033";
constexpr std::size_t kMaxLanguageDigits = 5;

bool ParseLanguageId(const std::wstring& text, LANGID& language)
{
    if (text.empty() || text.size() > kMaxLanguageDigits)
        return false;
    unsigned long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
        value = value * 10 + static_cast<unsigned long>(c - L'0');
    }
    if (value > 0xFFFF)
        return false;
    language = static_cast<LANGID>(value);
    return true;
}

}  // namespace

std::wstring ReadResourceLanguageId(const std::filesystem::path& programPath)
{
    CRegistryKey key;
    if (key.SetReadKey(HKEY_LOCAL_MACHINE, kLanguageKey) != 0)
        return kDefaultLanguage;
    const std::wstring valueName = Utf8ToWide(programPath.string());
    std::unique_ptr<wchar_t[]> stored(key.ReadString(valueName.c_str()));
    return stored ? std::wstring(stored.get()) : std::wstring(kDefaultLanguage);
}

LanguageModuleLoad LoadLanguageModule(const std::filesystem::path& programPath, const std::wstring& languageId)
{
    LanguageModuleLoad result;
    if (!programPath.is_absolute() || !programPath.has_filename()) {
        result.error = L"the program's own path is not known";
        return result;
    }
    if (!ParseLanguageId(languageId, result.language)) {
        result.error = L"the language id \"" + languageId + L"\" is not a number";
        return result;
    }
    const std::string fileName = programPath.filename().string() + ".dll";
    result.path = programPath.parent_path() / WideToUtf8(languageId) / fileName;
    result.module = LoadResourceModule(result.path.string());
    if (!result.module)
        result.error = L"the language module " + Utf8ToWide(result.path.string()) + L" is missing or damaged";
    return result;
}

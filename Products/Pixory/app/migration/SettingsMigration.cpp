#include "app/migration/SettingsMigration.h"

#include "app/options/CActionsOptions.h"
#include "common/product/ProductIdentity.h"
#include "common/registry/RegistryKey.h"
#include "common/registry/RegistryTree.h"
#include "common/text/StringTable.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kMakerKey[] = L"Software\\Zvk Systems\\";

struct PresetFamily {
    const wchar_t* subKey;
    std::vector<const wchar_t*> sources;  // product keys under the maker key, newest first
};

const std::vector<PresetFamily>& PresetFamilies()
{
    static const std::vector<PresetFamily> families = {
        {L"BatchSetMetadata",
         {L"Pixory Keystone\\90", L"Pixory Atlas\\90", L"Pixory Keystone\\80", L"Pixory Atlas\\80",
          L"Pixory Atlas\\70", L"Pixory Atlas\\60", L"Pixory Atlas\\50", L"Pixory Atlas\\40"}},
        {L"LabelPresets",
         {L"Pixory Keystone\\90", L"Pixory Atlas\\90", L"Pixory Keystone\\80", L"Pixory Atlas\\80",
          L"Pixory Atlas\\70", L"Pixory Atlas\\60", L"Pixory Atlas\\50"}},
        {L"CategorySets",
         {L"Pixory Keystone\\90", L"Pixory Atlas\\90", L"Pixory Keystone\\80", L"Pixory Atlas\\80",
          L"Pixory Atlas\\70", L"Pixory Atlas\\60", L"Pixory Atlas\\50"}},
        {L"KeywordSets",
         {L"Pixory Keystone\\90", L"Pixory Atlas\\90", L"Pixory Keystone\\80", L"Pixory Atlas\\80",
          L"Pixory Atlas\\70", L"Pixory Atlas\\60"}},
    };
    return families;
}

constexpr const wchar_t* kActionsPathSources[] = {
    L"Software\\Zvk Systems\\Pixory Keystone\\100", L"Software\\Zvk Systems\\Pixory Atlas\\100",
    L"Software\\Zvk Systems\\Pixory Guild\\100",    L"Software\\Zvk Systems\\Pixory Keystone\\90",
    L"Software\\Zvk Systems\\Pixory Atlas\\90",     L"Software\\Zvk Systems\\Pixory Guild\\90",
    L"Software\\Zvk Systems\\Vistrel\\90",
};

// The label presets of this source stored their labels in another order.
constexpr wchar_t kRotatedLabelSource[] = L"Software\\Zvk Systems\\Pixory Atlas\\50\\LabelPresets";

// Whether the user's first run of this version is already recorded; the
// query form of the first-run test, which writes nothing.
bool FirstRunRecorded()
{
    CRegistryKey productKey;
    productKey.SetReadKey(HKEY_CURRENT_USER, product::kProductKey);
    std::unique_ptr<wchar_t[]> userRun(productKey.ReadString(L"UserRun"));
    return userRun && std::wstring(userRun.get()) == L"1";
}

std::wstring ReadStringOrEmpty(const CRegistryKey& key, const wchar_t* name)
{
    std::unique_ptr<wchar_t[]> text(key.ReadString(name));
    return text ? std::wstring(text.get()) : std::wstring();
}

// "Label2" takes the old "Label4", "Label3" the old "Label2" and "Label4"
// the old "Label3", in every copied preset.
void RotateLabels()
{
    const std::wstring presetsPath = std::wstring(product::kProductKey) + L"\\LabelPresets";
    CRegistryKey presets;
    presets.Open(HKEY_CURRENT_USER, presetsPath.c_str());
    StringTable names;
    names.SetOwnsElements(TRUE);
    presets.EnumSubKeys(names);
    for (const wchar_t* name : names) {
        CRegistryKey preset;
        preset.OpenSubKey(presets, name);
        const std::wstring label2 = ReadStringOrEmpty(preset, L"Label2");
        const std::wstring label3 = ReadStringOrEmpty(preset, L"Label3");
        const std::wstring label4 = ReadStringOrEmpty(preset, L"Label4");
        preset.WriteString(L"Label2", label4.c_str());
        preset.WriteString(L"Label3", label2.c_str());
        preset.WriteString(L"Label4", label3.c_str());
    }
}

// Copies the family from its first source that opens; the source's full
// key path, or empty when none opened.
std::wstring CopyFamily(const PresetFamily& family)
{
    for (const wchar_t* source : family.sources) {
        const std::wstring sourcePath = std::wstring(kMakerKey) + source + L"\\" + family.subKey;
        HKEY sourceKey = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, sourcePath.c_str(), 0, KEY_READ, &sourceKey) != ERROR_SUCCESS)
            continue;
        HKEY destination = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, product::kProductKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &destination, nullptr) == ERROR_SUCCESS) {
            CopyRegistryTree(sourceKey, destination, family.subKey);
            RegCloseKey(destination);
        }
        RegCloseKey(sourceKey);
        return sourcePath;
    }
    return {};
}

}  // namespace

void MigrateActionsPath(const CLockedRef<CGlobalOptions>& globalOptions)
{
    {
        CLockedRefGuard<CGlobalOptions> guard(globalOptions);
        if (!guard.Get() || !guard->ReadStoredActionsPath().empty())
            return;
    }
    for (const wchar_t* source : kActionsPathSources) {
        // Read only: the keys of other products and versions are not created.
        CRegistryKey key;
        key.SetReadKey(HKEY_CURRENT_USER, source);
        const std::wstring path = ReadStringOrEmpty(key, L"ActionsPath");
        if (path.empty())
            continue;
        CLockedRefGuard<CGlobalOptions> guard(globalOptions);
        guard->SetActionsPath(path.c_str());
        if (CActionsOptions* actions = guard->GetActionsOptions())
            actions->SaveActionsPath();
        return;
    }
}

void MigrateOldSettings()
{
    if (FirstRunRecorded())
        return;
    for (const PresetFamily& family : PresetFamilies()) {
        const std::wstring source = CopyFamily(family);
        if (source == kRotatedLabelSource)
            RotateLabels();
    }
}

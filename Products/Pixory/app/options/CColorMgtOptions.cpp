#include "app/options/CColorMgtOptions.h"

#include "app/options/CLockedRef.h"
#include "imaging/colour/ColorProfilePath.h"
#include "app/options/DataManagerColorOptions.h"

#include <memory>

namespace {

std::wstring ReadProfile(const CRegistryKey& key, const wchar_t* name, const std::wstring& fallback)
{
    std::unique_ptr<wchar_t[]> text(key.ReadString(name));
    return text ? std::wstring(text.get()) : fallback;
}

}  // namespace

CColorMgtOptions::CColorMgtOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CColorMgtOptions::~CColorMgtOptions()
{
    WithdrawDataManagerColorOptions(this);
    SaveChangedValues();
}

std::wstring CColorMgtOptions::DefaultProfilePath() { return GetColorProfilePath(kSrgbProfileName); }

void CColorMgtOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    const std::wstring srgb = DefaultProfilePath();
    Enabled = static_cast<LONG>(key.ReadDword(L"ColorMgt-Enabled", 1));
    ProofEnabled = static_cast<LONG>(key.ReadDword(L"ColorMgt-Proof", 0));
    PreviewEnabled = static_cast<LONG>(key.ReadDword(L"ColorMgt-EnabledPreview", 1));
    Engine = static_cast<LONG>(key.ReadDword(L"ColorMgt-Color Management Engine", 0));
    InputProfile = ReadProfile(key, L"ColorMgt-InputProfile", srgb);
    ProofProfile = ReadProfile(key, L"ColorMgt-ProofProfile", srgb);
    ProofIntent = static_cast<LONG>(key.ReadDword(L"ColorMgt-ProofIntent", 1));
    RememberLoadedValues();
    SetDataManagerColorOptions(CLockedRef<IColorManagementOptions>(static_cast<IColorManagementOptions*>(this)));
}

void CColorMgtOptions::Save() { SaveAllValues(); }

void CColorMgtOptions::WriteValues(OptionsValueWriter& writer)
{
    writer.WriteInt(L"ColorMgt-Enabled", Enabled);
    writer.WriteInt(L"ColorMgt-EnabledPreview", PreviewEnabled);
    writer.WriteInt(L"ColorMgt-Proof", ProofEnabled);
    writer.WriteString(L"ColorMgt-InputProfile", InputProfile);
    writer.WriteString(L"ColorMgt-ProofProfile", ProofProfile);
    writer.WriteInt(L"ColorMgt-ProofIntent", ProofIntent);
    writer.WriteInt(L"ColorMgt-Color Management Engine", Engine);
}

void CColorMgtOptions::Reset()
{
    const std::wstring srgb = DefaultProfilePath();
    InputProfile = srgb;
    ProofProfile = srgb;
    ProofIntent = 1;
    Enabled = 1;
    ProofEnabled = 0;
    PreviewEnabled = 1;
    Engine = 0;
    Save();
}

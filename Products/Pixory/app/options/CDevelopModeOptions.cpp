#include "app/options/CDevelopModeOptions.h"

#include "app/options/DwordOptionTable.h"

namespace {

using D = CDevelopModeOptions;

constexpr DwordOption<D> kDevelopDwords[] = {
    Resettable(L"AutoSaveDevelopSettings", &D::AutoSaveDevelopSettings, 0, 0),
    Resettable(L"AlwaysGenerateRIPs", &D::AlwaysGenerateRIPs, 1, 0),
};

}  // namespace

CDevelopModeOptions::CDevelopModeOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CDevelopModeOptions::~CDevelopModeOptions() = default;

void CDevelopModeOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kDevelopDwords);
    RememberLoadedValues();
}

void CDevelopModeOptions::Save() { SaveAllValues(); }

void CDevelopModeOptions::WriteValues(OptionsValueWriter& writer) { WriteDwordOptions(writer, *this, kDevelopDwords); }

void CDevelopModeOptions::Reset() { ResetDwordOptions(*this, kDevelopDwords); }

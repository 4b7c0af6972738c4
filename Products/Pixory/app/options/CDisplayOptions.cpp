#include "app/options/CDisplayOptions.h"

#include "app/options/DwordOptionTable.h"

#include <charconv>
#include <memory>
#include <string>

namespace {

using D = CDisplayOptions;

constexpr DwordOption<D> kDisplayDwords[] = {
    Resettable(L"Dither8", &D::Dither8, 1, 1),
    Resettable(L"Dither16", &D::Dither16, 1, 1),
    Resettable(L"Dither8PV", &D::Dither8PV, 1, 1),
    Resettable(L"Dither16PV", &D::Dither16PV, 1, 1),
    Resettable(L"Dither8TN", &D::Dither8TN, 1, 1),
    Resettable(L"Dither16TN", &D::Dither16TN, 1, 1),
    Resettable(L"UseGamma", &D::UseGamma, 0, 0),
    Resettable(L"ViewingResampleLevel", &D::ViewingResampleLevel, 0, 0),
    Resettable(L"UseImageAnimation", &D::UseImageAnimation, 1, 1),
    Resettable(L"SelectionOverlayColor", &D::SelectionOverlayColor, 255, 255),
    Resettable(L"MaskOverlayColor", &D::MaskOverlayColor, 255, 255),
    Resettable(L"SelectionOverlayType", &D::SelectionOverlayType, 0, 0),
    Resettable(L"MaskOverlayType", &D::MaskOverlayType, 2, 2),
    Resettable(L"SelectionOverlayAlpha", &D::SelectionOverlayAlpha, 75, 75),
    Resettable(L"MaskOverlayAlpha", &D::MaskOverlayAlpha, 75, 75),
    Resettable(L"ShowBackupReminder", &D::ShowBackupReminder, 1, 1),
    Resettable(L"BackupTimeInterval", &D::BackupTimeInterval, 2, 2),
};

constexpr double kGammaDefault = 1.0;

bool IsSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

}  // namespace

double CDisplayOptions::ParseGamma(const std::wstring& text)
{
    // The C library's rules (leading blanks, a sign, the longest number at
    // the start) but always with "." as the decimal point.
    size_t start = 0;
    while (start < text.size() && IsSpace(text[start]))
        ++start;
    std::string narrow;
    for (size_t i = start; i < text.size() && text[i] > 0 && text[i] < 0x80; ++i)
        narrow += static_cast<char>(text[i]);
    const char* first = narrow.c_str();
    const char* last = first + narrow.size();
    if (first != last && *first == '+')
        ++first;
    double value = 0.0;
    auto result = std::from_chars(first, last, value);
    return result.ec == std::errc() ? value : 0.0;
}

std::wstring CDisplayOptions::FormatGamma(double gamma)
{
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, gamma, std::chars_format::fixed, 6);
    if (result.ec != std::errc())
        return L"1.000000";
    return std::wstring(buffer, result.ptr);
}

CDisplayOptions::CDisplayOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CDisplayOptions::~CDisplayOptions() { SaveChangedValues(); }

void CDisplayOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kDisplayDwords);
    std::unique_ptr<wchar_t[]> gamma(key.ReadString(L"GammaVal"));
    GammaVal = gamma ? ParseGamma(gamma.get()) : kGammaDefault;
    UseRAWEmbeddedPreview = static_cast<LONG>(key.ReadDword(L"UseRAWEmbeddedPreview", 1));
    RememberLoadedValues();
}

void CDisplayOptions::Save() { SaveAllValues(); }

void CDisplayOptions::WriteValues(OptionsValueWriter& writer)
{
    WriteDwordOptions(writer, *this, kDisplayDwords);
    writer.WriteString(L"GammaVal", FormatGamma(GammaVal));
    writer.WriteInt(L"UseRAWEmbeddedPreview", UseRAWEmbeddedPreview);
}

void CDisplayOptions::Reset()
{
    ResetDwordOptions(*this, kDisplayDwords);
    GammaVal = kGammaDefault;
    UseRAWEmbeddedPreview = 1;
}

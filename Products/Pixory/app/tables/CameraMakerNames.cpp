#include "app/tables/CameraMakerNames.h"

#include <cwctype>

constinit const std::array<const wchar_t*, kCameraMakerNameCount> CameraMakerNames = {
    L"Canon",   L"Casio",  L"CONTAX",  L"DJI",     L"EPSON",     L"FujiFilm",  L"GoPro",   L"Imacon",
    L"Kodak",   L"KMZ",    L"Leaf",    L"Leica",   L"Minolta",   L"Nikon",     L"Mamiya",  L"Olympus",
    L"Panasonic", L"Pentax", L"Phase One", L"Ricoh", L"Samsung", L"Sinar",     L"Sony",
};

namespace {

std::wstring ToUpper(const std::wstring& text)
{
    std::wstring upper(text);
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return upper;
}

} // namespace

std::wstring NormalizeCameraMaker(const std::wstring& makeText)
{
    if (makeText.empty())
        return {};
    const std::wstring make = ToUpper(makeText);
    for (const wchar_t* name : CameraMakerNames)
        if (make.find(ToUpper(name)) != std::wstring::npos)
            return name;
    return {};
}

std::wstring MakerNameOfItem(const std::optional<std::wstring>& makeDisplayText)
{
    return makeDisplayText ? NormalizeCameraMaker(*makeDisplayText) : std::wstring();
}

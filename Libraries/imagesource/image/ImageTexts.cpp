// What the image tells in words: format name, error text, colour depth, and
// the colour profile that applies to it.
#include "imagesource/image/Image.h"

#include "common/text/ResourceStrings.h"
#include "imagesource/image/DevelopProfileName.h"
#include "imaging/colour/ColorProfilePath.h"
#include "plugins/host/ID_PlugIn.h"
#include "plugins/manager/PlugInManager.h"

#include <cwchar>
#include <cwctype>
#include <string>

namespace {

constexpr int kBitDepthTextChars = 80;

enum BitDepthString : UINT {
    kDepthUnknown = 3212,
    kDepthThousands = 3214,
    kDepthMillions = 3216,
    kDepthGrey = 3219,
    kDepthThousandsGrey = 3221,
    kDepthMillionsGrey = 3223,
    kDepthGreyCount = 3225,
};

bool ContainsNoCase(const std::wstring& text, const std::wstring& part)
{
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < part.size() && std::towlower(static_cast<wint_t>(text[at + i])) ==
                                      std::towlower(static_cast<wint_t>(part[i])))
            ++i;
        if (i == part.size())
            return true;
    }
    return false;
}

// The resource texts are message formats: "%1", or "%1!d!", stands for the
// first argument.
std::wstring InsertFirstArgument(const std::wstring& format, int value)
{
    std::wstring text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == L'%' && i + 1 < format.size() && format[i + 1] == L'1') {
            text += std::to_wstring(value);
            i += 1;
            if (i + 1 < format.size() && format[i + 1] == L'!') {
                const std::size_t close = format.find(L'!', i + 2);
                if (close != std::wstring::npos)
                    i = close;
            }
            continue;
        }
        text += format[i];
    }
    return text;
}

void CopyText(wchar_t* buffer, const std::wstring& text)
{
    std::size_t length = text.size() < kBitDepthTextChars - 1 ? text.size() : kBitDepthTextChars - 1;
    std::wmemcpy(buffer, text.data(), length);
    buffer[length] = 0;
}

// A settings text given as a string resource number (the pointer's upper
// bits 0) stands for that resource's text.
std::wstring SettingsText(const wchar_t* text)
{
    if ((reinterpret_cast<std::uintptr_t>(text) >> 16) != 0)
        return text;
    wchar_t buffer[4096];
    const int length = LoadResourceString(nullptr, static_cast<UINT>(reinterpret_cast<std::uintptr_t>(text)), buffer,
                                          static_cast<int>(std::size(buffer)));
    return std::wstring(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
}

// The profile file that settings name: looked for in the system's colour
// folder, then the program's; empty when neither holds it.
std::wstring ResolveProfilePath(const wchar_t* settings)
{
    if (!settings || ((reinterpret_cast<std::uintptr_t>(settings) >> 16) != 0 && !*settings))
        return std::wstring();
    const std::wstring name = ReadDevelopProfileName(SettingsText(settings));
    return name.empty() ? std::wstring() : ::GetColorProfilePath(name);
}

}  // namespace

std::wstring Image::GetFormatName() const
{
    std::wstring name;
    const PlugInManager* manager = GetPlugInManager();
    if (!manager || !manager->GetDecoderFormatName(name, info_.formatCode, false))
        return L"Unknown";
    return name;
}

bool Image::IsRawDecoded()
{
    if (!decoder_) {
        if (!handle_) {
            StoreResult(Open());
            CloseDecoder();
        }
        return false;
    }
    wchar_t name[256];
    decoder_->GetText(2, name, static_cast<int>(std::size(name)));
    return ContainsNoCase(name, L"RAW Plug-in");
}

int Image::GetErrorText(wchar_t* buffer, int capacity) const
{
    const PlugInManager* manager = GetPlugInManager();
    if (!manager)
        return -1;
    return manager->GetDecoderErrorText(manager->ResourceModule(), decoder_, lastResult_, buffer, capacity);
}

void Image::GetBitDepthText(HINSTANCE resourceModule, wchar_t* buffer) const
{
    if (!buffer)
        return;
    buffer[0] = 0;
    LoadResourceString(resourceModule, kDepthUnknown, buffer, kBitDepthTextChars);
    const ImagePage* page = PageAt(-1);
    if (!page)
        return;
    const std::uint32_t bits = page->info.bitsPerSample * page->info.samplesPerPixel;
    const bool grey = (page->flags & kPageGrey) != 0;
    UINT id = 0;
    if (bits >= 1 && bits <= 8) {
        const int colours = 1 << bits;
        if (!grey) {
            CopyText(buffer, std::to_wstring(colours));
            return;
        }
        wchar_t format[kBitDepthTextChars];
        if (LoadResourceString(resourceModule, kDepthGreyCount, format, kBitDepthTextChars) > 0)
            CopyText(buffer, InsertFirstArgument(format, colours));
        return;
    }
    if (bits == 15 || bits == 16)
        id = grey ? kDepthThousandsGrey : kDepthThousands;
    else if (bits == 24 || bits == 32)
        id = grey ? kDepthMillionsGrey : kDepthMillions;
    else if (grey)
        id = kDepthGrey;
    if (id)
        LoadResourceString(resourceModule, id, buffer, kBitDepthTextChars);
}

const wchar_t* Image::GetColorProfilePath()
{
    if (!colorProfilePath_.empty() && ColorProfileFileExists(colorProfilePath_))
        return colorProfilePath_.c_str();
    colorProfilePath_.clear();
    if (!developSettings_.empty())
        colorProfilePath_ = ResolveProfilePath(developSettings_.c_str());
    return colorProfilePath_.empty() ? nullptr : colorProfilePath_.c_str();
}

void Image::SetColorProfile(const wchar_t* text, bool resolve)
{
    colorProfilePath_.clear();
    if (!text)
        return;
    if (resolve)
        colorProfilePath_ = ResolveProfilePath(text);
    else
        colorProfilePath_ = text;
}

bool Image::GetRawScales(float scales[4]) const
{
    if (!rawScalesPresent_)
        return false;
    for (int i = 0; i < 4; ++i)
        scales[i] = rawScales_[i];
    return true;
}

#include "imagesource/image/DecodedImageName.h"

#include "plugins/manager/PlugInManager.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

// 32 x 32 is the icon size of a media decoder: such renditions are the same
// picture for every file of the format, so their size says nothing.
bool IsMediaIcon(const PlugInManager* manager, std::uint32_t formatCode, int width, int height)
{
    if (!manager || width != 32 || height != 32)
        return false;
    return IsMediaDecoderPlugIn(manager->FindDecoderByFormatCode(formatCode));
}

const wchar_t* DepthSuffix(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1: return L"x2";
    case 2: return L"x4";
    case 3: return L"x8";
    case 4: return L"x16";
    case 5: return L"x32";
    case 6: return L"x64";
    case 7: return L"x128";
    case 8: return L"x256";
    case 12: return L"x12b";
    case 15: return L"x15b";
    case 16: return L"x16b";
    case 18: return L"x18b";
    case 24: return L"x24b";
    case 32: return L"x32b";
    case 48: return L"x48b";
    case 64: return L"x64b";
    default: return L"";
    }
}

void Store(wchar_t* out, const std::wstring& name)
{
    const std::size_t length = std::min<std::size_t>(name.size(), kDecodedImageNameChars - 1);
    std::wmemcpy(out, name.data(), length);
    out[length] = 0;
}

}  // namespace

void MakeDecodedImageCacheName(wchar_t* out, const wchar_t* sourcePath, std::uint32_t formatCode, int width,
                               int height, int bitsPerPixel, int frameCount, bool parentheses, bool withFolder,
                               bool withFormat, const PlugInManager* manager)
{
    if (!out)
        return;
    std::wstring name;
    if (sourcePath && *sourcePath) {
        const std::wstring path(sourcePath);
        const std::size_t slash = path.find_last_of(L'/');
        if (withFolder && slash != std::wstring::npos)
            name = path.substr(0, slash + 1);
        name += slash == std::wstring::npos ? path : path.substr(slash + 1);
        name.resize(std::min<std::size_t>(name.size(), kDecodedImageNameChars));
        name += L' ';
    }
    const bool sizeLeftOut = withFormat && IsMediaIcon(manager, formatCode, width, height);
    if (!sizeLeftOut && (width == 0 || height == 0)) {
        Store(out, name);
        return;
    }
    if (parentheses)
        name += L'(';
    if (!sizeLeftOut) {
        if (frameCount > 1)
            name += std::to_wstring(frameCount) + L'@';
        name += std::to_wstring(width) + L'x' + std::to_wstring(height) + DepthSuffix(bitsPerPixel) + L' ';
    }
    if (withFormat && manager) {
        std::wstring format;
        if (manager->GetDecoderFormatName(format, formatCode, false))
            name += format;
    }
    if (parentheses)
        name += L')';
    for (wchar_t& c : name)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    Store(out, name);
}

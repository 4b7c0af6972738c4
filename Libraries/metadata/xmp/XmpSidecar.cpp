#include "metadata/xmp/XmpSidecar.h"

#include "platform/CodePages.h"

#include <filesystem>

namespace {

bool IsRegularFile(const std::wstring& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(WideToUtf8(path)), error);
}

}  // namespace

std::wstring XmpSidecarPath(const std::wstring& imagePath)
{
    return imagePath + L".xmp";
}

std::wstring FindXmpSidecar(const std::wstring& imagePath)
{
    const std::wstring appended = XmpSidecarPath(imagePath);
    if (IsRegularFile(appended))
        return appended;
    const std::size_t slash = imagePath.rfind(L'/');
    const std::size_t dot = imagePath.rfind(L'.');
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash + 1)) {
        const std::wstring replaced = imagePath.substr(0, dot) + L".xmp";
        if (replaced != imagePath && IsRegularFile(replaced))
            return replaced;
    }
    return {};
}

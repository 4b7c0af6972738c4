// The encoder family's entries: each format's writer makes the file's
// bytes, written here into the file or the caller's buffer.
#include "FormatTables.h"
#include "ModuleState.h"

#include "platform/CodePages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// 0 with the format, -1 before Init, -10 for a format not written here.
std::int32_t FindFormat(std::uint32_t formatCode, const EncoderFormat** format)
{
    if (!ModuleInitialised(kEncoderFamily))
        return PI_ERR_GENERAL;
    *format = FindEncoderFormat(formatCode);
    return *format ? PI_OK : PI_ERR_FORMAT_CODE;
}

std::string TargetPath(const void* path, bool wide)
{
    return wide ? WideToUtf8(static_cast<const wchar_t*>(path))
                : WideToUtf8(AnsiToWide(static_cast<const char*>(path)));
}

// Creates or replaces the file; a file left half written is removed.
std::int32_t WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return PI_ERR_GENERAL;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        std::remove(path.c_str());
        return PI_ERR_GENERAL;
    }
    return PI_OK;
}

std::int32_t EncodeBytes(const IEP_TargetInfoW* target, const void* block, const IEP_PageInfoW* info,
                         const IEP_ProgressRecord* progress, std::vector<std::uint8_t>& bytes)
{
    const EncoderFormat* format = nullptr;
    if (!target || !info)
        return ModuleInitialised(kEncoderFamily) ? PI_ERR_ARGUMENT : PI_ERR_GENERAL;
    if (const std::int32_t result = FindFormat(target->formatCode, &format))
        return result;
    EncodePage page;
    if (const std::int32_t result = ReadEncodePage(*info, &page))
        return result;
    if (std::find(format->pixelFormats.begin(), format->pixelFormats.end(), page.pixelFormat) ==
        format->pixelFormats.end())
        return PI_ERR_ARGUMENT;
    return format->writer().Encode(page, block, progress, bytes);
}

std::int32_t EncodeToFile(const IEP_TargetInfoW* target, const void* block, const IEP_PageInfoW* info,
                          const IEP_ProgressRecord* progress, bool wide)
{
    if (target && !target->path)
        return PI_ERR_ARGUMENT;
    std::vector<std::uint8_t> bytes;
    if (const std::int32_t result = EncodeBytes(target, block, info, progress, bytes))
        return result;
    return WriteFile(TargetPath(target->path, wide), bytes);
}

// A buffer too small gets nothing and learns the size it needs.
std::int32_t EncodeToBuffer(const IEP_TargetInfoW* target, const void* block, const IEP_PageInfoW* info,
                            const IEP_ProgressRecord* progress)
{
    if (target && (!target->buffer || !target->bufferSize))
        return PI_ERR_ARGUMENT;
    std::vector<std::uint8_t> bytes;
    if (const std::int32_t result = EncodeBytes(target, block, info, progress, bytes))
        return result;
    if (bytes.size() > *target->bufferSize) {
        *target->bufferSize = static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size(), 0xFFFFFFFFu));
        return PI_ERR_NO_MEMORY;
    }
    std::memcpy(target->buffer, bytes.data(), bytes.size());
    *target->bufferSize = static_cast<std::uint32_t>(bytes.size());
    return PI_OK;
}

std::int32_t SupportedMetadata(std::int32_t* count, const GUID** kinds)
{
    if (!ModuleInitialised(kEncoderFamily))
        return PI_ERR_GENERAL;
    if (!count || !kinds)
        return PI_ERR_ARGUMENT;
    *count = 0;
    *kinds = nullptr;
    return PI_OK;
}

}  // namespace

PIXORY_PLUGIN_EXPORT std::int32_t IEP_GetDefaultEncodeParams(std::uint32_t formatCode, std::uint32_t* size,
                                                             void* block)
{
    const EncoderFormat* format = nullptr;
    if (const std::int32_t result = FindFormat(formatCode, &format))
        return result;
    if (!size)
        return PI_ERR_ARGUMENT;
    if (format->optionBlockSize == 0)
        return PI_ERR_UNSUPPORTED;
    if (*size < format->optionBlockSize) {
        *size = format->optionBlockSize;
        return PI_ERR_CANCELLED;
    }
    *size = format->optionBlockSize;
    if (!block)
        return PI_ERR_ARGUMENT;
    format->defaultOptions(block);
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_GetValidPixelFormats(std::uint32_t formatCode, const void*,
                                                           std::int32_t* count, std::uint32_t* codes)
{
    const EncoderFormat* format = nullptr;
    if (const std::int32_t result = FindFormat(formatCode, &format))
        return result;
    if (!count || !codes || *count < 0)
        return PI_ERR_ARGUMENT;
    const std::size_t n = std::min(format->pixelFormats.size(), static_cast<std::size_t>(*count));
    std::copy_n(format->pixelFormats.begin(), n, codes);
    *count = static_cast<std::int32_t>(n);
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_ImageEncodeW(const IEP_TargetInfoW* target, const void* block, std::intptr_t,
                                                   const IEP_PageInfoW* page, const IEP_ProgressRecord* progress)
{
    return EncodeToFile(target, block, page, progress, true);
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_ImageEncode(const IEP_TargetInfoW* target, const void* block, std::intptr_t,
                                                  const IEP_PageInfoW* page, const IEP_ProgressRecord* progress)
{
    return EncodeToFile(target, block, page, progress, false);
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_ImageEncodeToBufferW(const IEP_TargetInfoW* target, const void* block,
                                                           std::intptr_t, const IEP_PageInfoW* page,
                                                           const IEP_ProgressRecord* progress)
{
    return EncodeToBuffer(target, block, page, progress);
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_ImageEncodeToBuffer(const IEP_TargetInfoW* target, const void* block,
                                                          std::intptr_t, const IEP_PageInfoW* page,
                                                          const IEP_ProgressRecord* progress)
{
    return EncodeToBuffer(target, block, page, progress);
}

// The metadata model writes into files once it exists; until then the host
// hears that updating a file's metadata is not supported.
PIXORY_PLUGIN_EXPORT std::int32_t IEP_SetMetadataListW(const void* path, std::uint32_t, MD_MetadataList*, std::intptr_t)
{
    if (!ModuleInitialised(kEncoderFamily))
        return PI_ERR_GENERAL;
    return path ? PI_ERR_UNSUPPORTED : PI_ERR_ARGUMENT;
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_SetMetadataList(const void* path, std::uint32_t flags, MD_MetadataList* list,
                                                      std::intptr_t value)
{
    return IEP_SetMetadataListW(path, flags, list, value);
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_GetSupportedMetadata(std::uint32_t, std::int32_t* count, const GUID** kinds)
{
    return SupportedMetadata(count, kinds);
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_GetNativelySupportedMetadata(std::uint32_t, std::int32_t* count,
                                                                   const GUID** kinds)
{
    return SupportedMetadata(count, kinds);
}

// The encoder family's entries: each format's writer makes the file's
// bytes, written here into the file or the caller's buffer.
#include "EncoderOptionsDialog.h"
#include "FormatTables.h"
#include "ModuleState.h"
#include "metalist/SupportedMetadata.h"
#include "metawrite/MetadataFileWriter.h"

#include "gif/EncodeGIF.h"
#include "gif/GifAnimation.h"
#include "platform/CodePages.h"
#include "tiff/EncodeTIFF.h"
#include "tiff/TiffSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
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
    // An empty file has no buffer to hand to fwrite.
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        std::remove(path.c_str());
        return PI_ERR_GENERAL;
    }
    return PI_OK;
}

// Writes the file, or fills the buffer (too small: it learns the size).
std::int32_t Deliver(const IEP_TargetInfoW& target, const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    if (!path.empty())
        return WriteFile(path, bytes);
    if (bytes.size() > *target.bufferSize) {
        *target.bufferSize = static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size(), 0xFFFFFFFFu));
        return PI_ERR_NO_MEMORY;
    }
    std::memcpy(target.buffer, bytes.data(), bytes.size());
    *target.bufferSize = static_cast<std::uint32_t>(bytes.size());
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
    return Deliver(*target, std::string(), bytes);
}

// A multi-page file being written: its pages go into memory, and the
// finish writes them to the target. A GIF is an animation, the rest TIFF.
struct MultiPageFile {
    const EncoderFormat* format = nullptr;
    std::string path;                       // empty when writing to memory
    void* buffer = nullptr;
    std::uint32_t* bufferSize = nullptr;
    std::vector<std::uint8_t> bytes;
    TiffStream stream;
    TIFF* tiff = nullptr;
    std::unique_ptr<GifAnimation> animation;
    std::int32_t failure = 0;               // the first page failure
};

std::int32_t StartMultiPage(const IEP_TargetInfoW* target, const void* block, void** handle, bool wide)
{
    const EncoderFormat* format = nullptr;
    if (!target || !handle)
        return ModuleInitialised(kEncoderFamily) ? PI_ERR_ARGUMENT : PI_ERR_GENERAL;
    if (const std::int32_t result = FindFormat(target->formatCode, &format))
        return result;
    if (!format->multiPage)
        return PI_ERR_UNSUPPORTED;
    if (block && *static_cast<const std::uint32_t*>(block) != format->optionBlockSize)
        return PI_ERR_ARGUMENT;
    if (!target->path && (!target->buffer || !target->bufferSize))
        return PI_ERR_ARGUMENT;
    auto file = std::make_unique<MultiPageFile>();
    file->format = format;
    if (target->path) {
        file->path = TargetPath(target->path, wide);
        // The file is created now, as the caller expects.
        if (WriteFile(file->path, {}) != PI_OK)
            return PI_ERR_GENERAL;
    } else {
        file->buffer = target->buffer;
        file->bufferSize = target->bufferSize;
    }
    if (dynamic_cast<const EncodeGIF*>(&format->writer())) {
        file->animation = std::make_unique<GifAnimation>();
    } else {
        file->stream.bytes = &file->bytes;
        file->tiff = OpenTiff(file->stream, "w");
        if (!file->tiff) {
            if (!file->path.empty())
                std::remove(file->path.c_str());
            return PI_ERR_GENERAL;
        }
    }
    *handle = file.release();
    return PI_OK;
}

// 0 when the page went in; -3 for a page record the format cannot take.
std::int32_t WritePage(MultiPageFile& file, const void* block, const IEP_PageInfoW& info,
                       const IEP_ProgressRecord* progress)
{
    EncodePage page;
    if (const std::int32_t result = ReadEncodePage(info, &page))
        return result;
    const auto& formats = file.format->pixelFormats;
    if (std::find(formats.begin(), formats.end(), page.pixelFormat) == formats.end())
        return PI_ERR_ARGUMENT;
    if (file.animation)
        return file.animation->AddPage(page, progress);
    return static_cast<const EncodeTIFF&>(file.format->writer()).WritePage(file.tiff, page, block, progress);
}

// Any page that did not go in, refused or failed, fails the whole file: a
// file without one of its pages is not the file the caller asked for.
std::int32_t AddPage(void* handle, const void* block, const IEP_PageInfoW* info, const IEP_ProgressRecord* progress)
{
    if (!ModuleInitialised(kEncoderFamily))
        return PI_ERR_GENERAL;
    if (!handle || !info)
        return PI_ERR_ARGUMENT;
    auto* file = static_cast<MultiPageFile*>(handle);
    const std::int32_t result = WritePage(*file, block, *info, progress);
    if (result != 0 && file->failure == 0)
        file->failure = result;
    return result;
}

std::int32_t SupportedMetadata(std::uint32_t formatCode, std::int32_t* count, const GUID** kinds)
{
    if (!ModuleInitialised(kEncoderFamily))
        return PI_ERR_GENERAL;
    if (!count || !kinds)
        return PI_ERR_ARGUMENT;
    WrittenMetadataKinds(formatCode, count, kinds);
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

PIXORY_PLUGIN_EXPORT std::int32_t IEP_ShowEncodeParamsDialog(std::uint32_t formatCode, void* parentWindow, void* block)
{
    const EncoderFormat* format = nullptr;
    if (const std::int32_t result = FindFormat(formatCode, &format))
        return result;
    return ShowEncoderOptionsDialog(*format, static_cast<HWND>(parentWindow), block);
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

PIXORY_PLUGIN_EXPORT std::int32_t IEP_ImageEncodeStartW(std::uint32_t, const IEP_TargetInfoW* target, const void* block,
                                                        void** handle)
{
    return StartMultiPage(target, block, handle, true);
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_ImageEncodeStart(std::uint32_t, const IEP_TargetInfoW* target, const void* block,
                                                       void** handle)
{
    return StartMultiPage(target, block, handle, false);
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_ImageEncodePageW(void* handle, std::uint32_t, const void* block,
                                                       const IEP_PageInfoW* info, const IEP_ProgressRecord* progress)
{
    return AddPage(handle, block, info, progress);
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_ImageEncodePage(void* handle, std::uint32_t, const void* block,
                                                      const IEP_PageInfoW* info, const IEP_ProgressRecord* progress)
{
    return AddPage(handle, block, info, progress);
}

// Releases the handle whatever the result; a file whose pages failed is
// removed rather than left holding part of the pages.
PIXORY_PLUGIN_EXPORT std::int32_t IEP_ImageEncodeFinish(void* handle, std::intptr_t)
{
    if (!handle)
        return PI_ERR_ARGUMENT;
    std::unique_ptr<MultiPageFile> file(static_cast<MultiPageFile*>(handle));
    std::int32_t result = file->failure;
    if (file->animation) {
        if (result == PI_OK)
            result = file->animation->Finish(file->bytes);
    } else {
        TIFFClose(file->tiff);
        if (result == PI_OK && file->stream.failed)
            result = PI_ERR_GENERAL;
    }
    if (result == PI_OK) {
        IEP_TargetInfoW target{};
        target.buffer = file->buffer;
        target.bufferSize = file->bufferSize;
        result = Deliver(target, file->path, file->bytes);
    } else if (!file->path.empty()) {
        std::remove(file->path.c_str());
    }
    return result;
}

// Rewrites an existing file's metadata in place from the host's list.
PIXORY_PLUGIN_EXPORT std::int32_t IEP_SetMetadataListW(const void* path, std::uint32_t, MD_MetadataList* list,
                                                       std::intptr_t)
{
    if (!ModuleInitialised(kEncoderFamily))
        return PI_ERR_GENERAL;
    if (!path || !list)
        return PI_ERR_ARGUMENT;
    return WriteMetadataIntoFile(TargetPath(path, true), list);
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_SetMetadataList(const void* path, std::uint32_t, MD_MetadataList* list,
                                                      std::intptr_t)
{
    if (!ModuleInitialised(kEncoderFamily))
        return PI_ERR_GENERAL;
    if (!path || !list)
        return PI_ERR_ARGUMENT;
    return WriteMetadataIntoFile(TargetPath(path, false), list);
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_GetSupportedMetadata(std::uint32_t formatCode, std::int32_t* count,
                                                           const GUID** kinds)
{
    return SupportedMetadata(formatCode, count, kinds);
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_GetNativelySupportedMetadata(std::uint32_t formatCode, std::int32_t* count,
                                                                   const GUID** kinds)
{
    return SupportedMetadata(formatCode, count, kinds);
}

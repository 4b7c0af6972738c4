// The entries both families share: initialisation, description, error
// texts and release.
#include "CodecOptions.h"
#include "FormatTables.h"
#include "ModuleState.h"
#include "jpeg/JpegTransform.h"
#include "platform/CodePages.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace {

// One flag per family: the host loads the module once for each family and
// frees each on its own, so freeing the decoder leaves the encoder working.
std::atomic<bool> g_initialised[2];

std::mutex& InitLock()
{
    static std::mutex lock;
    return lock;
}

std::int32_t Init(CodecFamily family, const PlugInInitBlock* block)
{
    if (!block)
        return PI_ERR_ARGUMENT;
    std::lock_guard<std::mutex> hold(InitLock());
    if (g_initialised[family])
        return PI_OK;
    ReadCodecOptions();
    g_initialised[family] = true;
    return PI_OK;
}

std::int32_t Free(CodecFamily family)
{
    g_initialised[family] = false;
    return PI_OK;
}

std::int32_t GetInfo(CodecFamily family, PlugInInfo& info, const void** target)
{
    if (!g_initialised[family])
        return PI_ERR_GENERAL;
    if (!target)
        return PI_ERR_ARGUMENT;
    *target = &info;
    return PI_OK;
}

// The module has no failures of its own beyond the shared codes.
std::int32_t GetError(CodecFamily family, std::int32_t, char* text, std::int32_t size)
{
    if (!g_initialised[family])
        return PI_ERR_GENERAL;
    if (text && size > 0)
        text[0] = 0;
    return PI_ERR_ARGUMENT;
}

}  // namespace

bool ModuleInitialised(CodecFamily family)
{
    return g_initialised[family];
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_Init(const PlugInInitBlock* block) { return Init(kDecoderFamily, block); }
PIXORY_PLUGIN_EXPORT std::int32_t IEP_Init(const PlugInInitBlock* block) { return Init(kEncoderFamily, block); }
PIXORY_PLUGIN_EXPORT std::int32_t IDP_Free() { return Free(kDecoderFamily); }
PIXORY_PLUGIN_EXPORT std::int32_t IEP_Free() { return Free(kEncoderFamily); }
PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetPlugInInfo(const void** info) { return GetInfo(kDecoderFamily, DecoderInfo(), info); }
PIXORY_PLUGIN_EXPORT std::int32_t IEP_GetPlugInInfo(const void** info) { return GetInfo(kEncoderFamily, EncoderInfo(), info); }
PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetError(std::int32_t code, char* text, std::int32_t size)
{
    return GetError(kDecoderFamily, code, text, size);
}
PIXORY_PLUGIN_EXPORT std::int32_t IEP_GetError(std::int32_t code, char* text, std::int32_t size)
{
    return GetError(kEncoderFamily, code, text, size);
}

// Reads "ExifRotate" again after the program changed it.
PIXORY_PLUGIN_EXPORT void ReloadOptions()
{
    ReadCodecOptions();
}

namespace {

std::int32_t Transform(const std::string& source, const std::string& target, std::int32_t transform,
                       PI_ProgressCallback progress, void* progressData, char* errorText)
{
    std::string error;
    const bool done = TransformJpegFile(source, target, transform, progress, progressData, error);
    // The caller's buffer holds at most 256 bytes.
    if (!done && errorText) {
        const std::size_t n = std::min<std::size_t>(error.size(), 255);
        std::memcpy(errorText, error.data(), n);
        errorText[n] = 0;
    }
    return done ? 1 : 0;
}

}  // namespace

// Writes the source JPEG transformed without recompression; non-zero on
// success.
PIXORY_PLUGIN_EXPORT std::int32_t JPEGTransW(const wchar_t* source, const wchar_t* target, std::int32_t transform,
                                             PI_ProgressCallback progress, void* progressData, char* errorText)
{
    if (!source || !target)
        return 0;
    return Transform(WideToUtf8(source), WideToUtf8(target), transform, progress, progressData, errorText);
}

PIXORY_PLUGIN_EXPORT std::int32_t JPEGTrans(const char* source, const char* target, std::int32_t transform,
                                            PI_ProgressCallback progress, void* progressData, char* errorText)
{
    if (!source || !target)
        return 0;
    return Transform(WideToUtf8(AnsiToWide(source)), WideToUtf8(AnsiToWide(target)), transform, progress,
                     progressData, errorText);
}

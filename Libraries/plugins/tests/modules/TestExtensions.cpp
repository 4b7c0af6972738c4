// One module in two families (encoder and command) that also exports the
// archive family's wide entries only, which does not make it an archive
// module. The encoder has the ANSI encode entry only, so the host converts
// wide paths for it; it keeps the last path and texts it was given.
#include "plugins/interface/PlugInInterface.h"

#include <cstring>
#include <string>

namespace {

bool g_initialised = false;
std::string g_lastPath;
std::string g_lastText1;

IEP_FormatInfoS g_encoderRows[2] = {
    {1009, MakeFormatCode("JPG"), "JPEG images", "jpg", "jpg", 1},
    {7075, MakeFormatCode("ZVKC"), "Layered images", "zvkc", "zvkc", 2},
};
PlugInInfo g_encoderInfo = {0, 100, "Test encoder", 0, 2, g_encoderRows};

// The second row is a short one: its flags word lacks the extension bit,
// and whatever follows its 236 bytes is not the host's to read.
CXP_CommandInfo g_commandRows[2] = {
    {5, 1024, {0}, "Find twins", "Find twins", "Finds images that look alike", 9, "Twins", 2},
    {4, 0, {0}, "Short", "Short", "A row without extension", 0, "Never read", 77},
};
PlugInInfo g_commandInfo = {0, 100, "Test commands", 0, 2, g_commandRows};

}  // namespace

PIXORY_PLUGIN_EXPORT std::int32_t IEP_Init(const PlugInInitBlock*)
{
    g_initialised = true;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_GetPlugInInfo(const void** info)
{
    *info = &g_encoderInfo;
    return g_initialised ? PI_OK : PI_ERR_GENERAL;
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_GetValidPixelFormats(std::uint32_t formatCode, const void*, std::int32_t* count,
                                                           std::uint32_t* codes)
{
    if (formatCode != MakeFormatCode("JPG"))
        return PI_ERR_FORMAT_CODE;
    const std::uint32_t formats[] = {0x28, 0x48};
    const std::int32_t written = *count < 2 ? *count : 2;
    std::memcpy(codes, formats, written * sizeof(std::uint32_t));
    *count = written;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_GetDefaultEncodeParams(std::uint32_t formatCode, std::uint32_t* size,
                                                             void* block)
{
    if (!size)
        return PI_ERR_ARGUMENT;
    if (formatCode != MakeFormatCode("JPG"))
        return PI_ERR_FORMAT_CODE;
    if (*size < sizeof(IEP_JpegOptionBlock)) {
        *size = sizeof(IEP_JpegOptionBlock);
        return PI_ERR_CANCELLED;
    }
    *size = sizeof(IEP_JpegOptionBlock);
    if (!block)
        return PI_ERR_ARGUMENT;
    IEP_JpegOptionBlock defaults{sizeof(IEP_JpegOptionBlock), 0, 90, {2, 1, 85, 2, 0, 0}};
    std::memcpy(block, &defaults, sizeof(defaults));
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IEP_ImageEncode(const IEP_TargetInfoW* target, const void*, std::intptr_t,
                                                  const IEP_PageInfoW* page, const IEP_ProgressRecord*)
{
    g_lastPath = target->path ? static_cast<const char*>(target->path) : "";
    g_lastText1 = page->text1 ? static_cast<const char*>(page->text1) : "";
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t CXP_Init(const PlugInInitBlock*)
{
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t CXP_GetPlugInInfo(const void** info)
{
    *info = &g_commandInfo;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t CXP_InvokeCommand(CXP_CommandContext* context, std::int32_t* changed)
{
    if (!context || context->magic != 0x1FFF)
        return PI_ERR_ARGUMENT;
    *changed = 1;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t AMP_OpenArchiveW(void*, void*) { return PI_OK; }
PIXORY_PLUGIN_EXPORT std::int32_t AMP_CloseArchiveW(void*, void*) { return PI_OK; }

// What the host handed to the ANSI encoder, for the tests.
PIXORY_PLUGIN_EXPORT const char* TEST_LastPath()
{
    return g_lastPath.c_str();
}

PIXORY_PLUGIN_EXPORT const char* TEST_LastText1()
{
    return g_lastText1.c_str();
}

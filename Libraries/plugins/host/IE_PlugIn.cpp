#include "plugins/host/IE_PlugIn.h"

#include "platform/CodePages.h"

#include <cctype>
#include <cstring>
#include <strings.h>

namespace {

constexpr const char* kEntryNames[] = {
    "IEP_Init", "IEP_Free", "IEP_GetPlugInInfo", "IEP_ShowPlugInDialog", "IEP_GetError",
    "IEP_GetDefaultEncodeParams", "IEP_ShowEncodeParamsDialog", "IEP_GetValidPixelFormats", "IEP_ImageEncode",
    "IEP_ImageEncodeW", "IEP_ImageEncodeToBuffer", "IEP_ImageEncodeToBufferW", "IEP_ImageEncodeStart",
    "IEP_ImageEncodeStartW", "IEP_ImageEncodePage", "IEP_ImageEncodePageW", "IEP_ImageEncodeFinish",
    "IEP_SetAudio", "IEP_SetMetadata", "IEP_Help", "IEP_ErrorHandler", "IEP_SetColorProfile",
    "IEP_SetMetadataList", "IEP_SetMetadataListW", "IEP_GetSupportedMetadata",
    "IEP_GetNativelySupportedMetadata", "IEP_SetEncodingInfo",
};
static_assert(std::size(kEntryNames) == IE_PlugIn::kEntryCount);

constexpr std::size_t kRequired[] = {IE_PlugIn::kInit, IE_PlugIn::kGetPlugInInfo, IE_PlugIn::kGetValidPixelFormats};
constexpr PlugInFamilyTraits kTraits{kEntryNames, std::size(kEntryNames), kRequired, std::size(kRequired),
                                     -12, -4, -12};

std::string AnsiOf(const void* wide)
{
    return wide ? WideToAnsi(static_cast<const wchar_t*>(wide)) : std::string();
}

// The ANSI form of a target and a page record; the texts live as long as
// the object.
struct AnsiRecords {
    AnsiRecords(const IEP_TargetInfoW& wideTarget, const IEP_PageInfoW* widePage)
        : path(AnsiOf(wideTarget.path)), target(wideTarget)
    {
        target.path = wideTarget.path ? path.c_str() : nullptr;
        if (widePage) {
            page = *widePage;
            text1 = AnsiOf(widePage->text1);
            text2 = AnsiOf(widePage->text2);
            page.text1 = widePage->text1 ? text1.c_str() : nullptr;
            page.text2 = widePage->text2 ? text2.c_str() : nullptr;
        }
    }
    std::string path, text1, text2;
    IEP_TargetInfoW target;
    IEP_PageInfoW page{};
};

}  // namespace

IE_PlugIn::IE_PlugIn(std::wstring path, bool layeredFormat)
    : FixedRowPlugIn(std::move(path)), layeredFormat_(layeredFormat)
{
}

IE_PlugIn::~IE_PlugIn()
{
    Unload();
    FreePlugInInfo();
}

const PlugInFamilyTraits& IE_PlugIn::Traits() const
{
    return kTraits;
}

bool IE_PlugIn::HasRequiredEntries(const std::vector<FARPROC>& entries) const
{
    return PlugIn::HasRequiredEntries(entries) && (entries[kImageEncode] || entries[kImageEncodeW]);
}

const IEP_FormatInfoS* IE_PlugIn::Row(std::size_t index) const
{
    if (index >= RowBytes().size())
        return nullptr;
    return reinterpret_cast<const IEP_FormatInfoS*>(RowBytes()[index].data());
}

std::vector<std::string> IE_PlugIn::FormatNames() const
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < RowCount(); ++i)
        names.emplace_back(Row(i)->formatName, strnlen(Row(i)->formatName, sizeof(Row(i)->formatName)));
    return names;
}

std::string IE_PlugIn::FormatListText() const
{
    std::string text;
    for (std::string name : FormatNames()) {
        if (!layeredFormat_ && strcasecmp(name.c_str(), "ZVKC") == 0)
            continue;
        for (char& letter : name)
            letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        if (!text.empty())
            text += ' ';
        text += name;
    }
    return text;
}

std::int32_t IE_PlugIn::GetDefaultEncodeParams(std::uint32_t formatCode, std::uint32_t* size, void* block)
{
    return Call<IEP_GetDefaultEncodeParamsFn>(kGetDefaultEncodeParams, CrashBlame{}, formatCode, size, block);
}

std::int32_t IE_PlugIn::ShowEncodeParamsDialog(std::uint32_t formatCode, void* parentWindow, void* block)
{
    return Call<IEP_ShowEncodeParamsDialogFn>(kShowEncodeParamsDialog, CrashBlame{}, formatCode, parentWindow, block);
}

std::int32_t IE_PlugIn::GetValidPixelFormats(std::uint32_t formatCode, const void* block, std::int32_t* count,
                                             std::uint32_t* codes)
{
    return Call<IEP_GetValidPixelFormatsFn>(kGetValidPixelFormats, CrashBlame{}, formatCode, block, count, codes);
}

std::int32_t IE_PlugIn::EncodeEither(Entry wide, Entry ansi, const IEP_TargetInfoW& target, const void* block,
                                     const IEP_PageInfoW& page, const IEP_ProgressRecord* progress)
{
    if (HasEntry(wide) || !HasEntry(ansi))
        return Call<IEP_ImageEncodeFn>(wide, CrashBlame{}, &target, block, std::intptr_t{0}, &page, progress);
    AnsiRecords records(target, &page);
    return Call<IEP_ImageEncodeFn>(ansi, CrashBlame{}, &records.target, block, std::intptr_t{0}, &records.page,
                                   progress);
}

std::int32_t IE_PlugIn::ImageEncode(const IEP_TargetInfoW& target, const void* block, const IEP_PageInfoW& page,
                                    const IEP_ProgressRecord* progress)
{
    return EncodeEither(kImageEncodeW, kImageEncode, target, block, page, progress);
}

std::int32_t IE_PlugIn::ImageEncodeToBuffer(const IEP_TargetInfoW& target, const void* block,
                                            const IEP_PageInfoW& page, const IEP_ProgressRecord* progress)
{
    return EncodeEither(kImageEncodeToBufferW, kImageEncodeToBuffer, target, block, page, progress);
}

std::int32_t IE_PlugIn::ImageEncodeStart(std::uint32_t mode, const IEP_TargetInfoW& target, const void* block,
                                         void** handle)
{
    if (HasEntry(kImageEncodeStartW) || !HasEntry(kImageEncodeStart))
        return Call<IEP_ImageEncodeStartFn>(kImageEncodeStartW, CrashBlame{}, mode, &target, block, handle);
    AnsiRecords records(target, nullptr);
    return Call<IEP_ImageEncodeStartFn>(kImageEncodeStart, CrashBlame{}, mode, &records.target, block, handle);
}

std::int32_t IE_PlugIn::ImageEncodePage(void* handle, std::uint32_t page, const void* block,
                                        const IEP_PageInfoW& info, const IEP_ProgressRecord* progress)
{
    if (HasEntry(kImageEncodePageW) || !HasEntry(kImageEncodePage))
        return Call<IEP_ImageEncodePageFn>(kImageEncodePageW, CrashBlame{}, handle, page, block, &info, progress);
    const IEP_TargetInfoW noTarget{};
    AnsiRecords records(noTarget, &info);
    return Call<IEP_ImageEncodePageFn>(kImageEncodePage, CrashBlame{}, handle, page, block, &records.page, progress);
}

std::int32_t IE_PlugIn::ImageEncodeFinish(void* handle, std::intptr_t value)
{
    return Call<IEP_ImageEncodeFinishFn>(kImageEncodeFinish, CrashBlame{}, handle, value);
}

std::int32_t IE_PlugIn::SetMetadataList(const std::wstring& path, std::uint32_t flags, MD_MetadataList* list,
                                        std::intptr_t value)
{
    if (HasEntry(kSetMetadataListW) || !HasEntry(kSetMetadataList))
        return Call<IEP_SetMetadataListFn>(kSetMetadataListW, CrashBlame{}, static_cast<const void*>(path.c_str()),
                                           flags, list, value);
    const std::string ansi = WideToAnsi(path);
    return Call<IEP_SetMetadataListFn>(kSetMetadataList, CrashBlame{}, static_cast<const void*>(ansi.c_str()), flags,
                                       list, value);
}

std::int32_t IE_PlugIn::GetSupportedMetadata(std::uint32_t formatCode, std::int32_t* count, const GUID** kinds)
{
    return Call<IEP_GetSupportedMetadataFn>(kGetSupportedMetadata, CrashBlame{}, formatCode, count, kinds);
}

std::int32_t IE_PlugIn::GetNativelySupportedMetadata(std::uint32_t formatCode, std::int32_t* count,
                                                     const GUID** kinds)
{
    return Call<IEP_GetSupportedMetadataFn>(kGetNativelySupportedMetadata, CrashBlame{}, formatCode, count, kinds);
}

std::int32_t IE_PlugIn::SetEncodingInfo(const void* record)
{
    return Call<IEP_SetEncodingInfoFn>(kSetEncodingInfo, CrashBlame{}, record);
}

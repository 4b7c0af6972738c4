#include "plugins/host/ID_PlugIn.h"

#include "globalmem/GlobalMemory.h"
#include "platform/CodePages.h"
#include "platform/PackedDib.h"
#include "plugins/quarantine/PlugInQuarantineList.h"

#include <iterator>

namespace {

constexpr const char* kEntryNames[] = {
    "IDP_Init", "IDP_Free", "IDP_GetPlugInInfo", "IDP_ShowPlugInDialog", "IDP_GetError", "IDP_OpenImage",
    "IDP_OpenImageW", "IDP_CloseImage", "IDP_GetImageInfo", "IDP_GetPageInfo", "IDP_IsAutoRotated",
    "IDP_GetRAWRotateInfo", "IDP_PageDecode", "IDP_PageDecodeStart", "IDP_PageDecodeStep", "IDP_PageDecodeStop",
    "IDP_GetMetadata", "IDP_FreeMetadata", "IDP_GetEmbeddeddata", "IDP_FreeEmbeddeddata", "IDP_GetAudio",
    "IDP_GetColorProfile", "IDP_GetColorProfileW", "IDP_GetMetadataList", "IDP_Help", "IDP_CreateView",
    "IDP_PreTranslateMessage", "IDP_ErrorHandler", "IDP_GetSupportedMetadata",
};
static_assert(std::size(kEntryNames) == ID_PlugIn::kEntryCount);

// One of the open pair is checked by HasOpenEntry after resolution.
constexpr std::size_t kRequired[] = {
    ID_PlugIn::kInit, ID_PlugIn::kGetPlugInInfo, ID_PlugIn::kCloseImage, ID_PlugIn::kGetImageInfo,
    ID_PlugIn::kGetPageInfo, ID_PlugIn::kPageDecode,
};

constexpr PlugInFamilyTraits kTraits{kEntryNames, std::size(kEntryNames), kRequired, std::size(kRequired),
                                     -14, -4, -14};

constexpr std::int32_t kKindLimit = 4096;

}  // namespace

ID_PlugIn::ID_PlugIn(std::wstring path)
    : FormatRowPlugIn(std::move(path), true)
{
}

ID_PlugIn::~ID_PlugIn()
{
    Unload();
    FreePlugInInfo();
}

bool ID_PlugIn::HasRequiredEntries(const std::vector<FARPROC>& entries) const
{
    return PlugIn::HasRequiredEntries(entries) && (entries[kOpenImage] || entries[kOpenImageW]);
}

const PlugInFamilyTraits& ID_PlugIn::Traits() const
{
    return kTraits;
}

bool ID_PlugIn::ReadPlugInInfo(const ModuleHold& module)
{
    // The copy is made even when the call failed; the failure still fails
    // the load.
    const PlugInInfo* info = nullptr;
    const std::int32_t result =
        CallHeld<PI_GetPlugInInfoFn>(module, kGetPlugInInfo, CrashBlame{}, reinterpret_cast<const void**>(&info));
    if (info) {
        bool copied = false;
        auto copy = [&] { copied = CopyInfo(info); };
        if (PlugInGuard::Run(copy) != PlugInFault::None || !copied)
            return false;
    }
    if (result != 0 || !HasPlugInInfo())
        return false;
    if (!module->entries[kGetSupportedMetadata])
        return true;
    for (auto& row : MutableRows()) {
        std::int32_t count = 0;
        const GUID* kinds = nullptr;
        if (CallHeld<IDP_GetSupportedMetadataFn>(module, kGetSupportedMetadata, CrashBlame{}, row->row.formatCode,
                                                 &count, &kinds) != 0)
            return false;
        if (count <= 0 || !kinds)
            continue;
        if (count > kKindLimit)
            return false;
        bool copied = false;
        auto copy = [&] {
            row->kinds.assign(kinds, kinds + count);
            copied = true;
        };
        if (PlugInGuard::Run(copy) != PlugInFault::None || !copied)
            return false;
    }
    return true;
}

std::int32_t ID_PlugIn::OpenImage(const IDP_OpenInfo& info, void** handle)
{
    if (!IsEnabled())
        return kTraits.disabledCode;
    const std::wstring path = info.path ? static_cast<const wchar_t*>(info.path) : L"";
    PlugInQuarantineList* quarantine = HostContext().quarantine.load();
    if (quarantine && quarantine->IsQuarantined(path))
        return PI_ERR_BAD_FORMAT;
    const CrashBlame blame{nullptr, &path, -12};
    std::int32_t result = 0;
    if (HasEntry(kOpenImageW) || !HasEntry(kOpenImage)) {
        result = Call<IDP_OpenImageFn>(kOpenImageW, blame, &info, handle);
    } else {
        const std::string ansiPath = WideToAnsi(path);
        IDP_OpenInfo ansiInfo = info;
        ansiInfo.path = ansiPath.c_str();
        result = Call<IDP_OpenImageFn>(kOpenImage, blame, &ansiInfo, handle);
    }
    if (result == 0 && quarantine && handle && *handle)
        quarantine->RegisterOpenImage(this, reinterpret_cast<std::uintptr_t>(*handle), path);
    return result;
}

std::int32_t ID_PlugIn::CloseImage(void* handle)
{
    const std::int32_t result = Call<IDP_CloseImageFn>(kCloseImage, CrashBlame{handle}, handle);
    if (PlugInQuarantineList* quarantine = HostContext().quarantine.load())
        quarantine->ForgetOpenImage(this, reinterpret_cast<std::uintptr_t>(handle));
    return result;
}

std::int32_t ID_PlugIn::GetImageInfo(void* handle, IDP_ImageInfo* info)
{
    return Call<IDP_GetImageInfoFn>(kGetImageInfo, CrashBlame{handle}, handle, info);
}

std::int32_t ID_PlugIn::GetPageInfo(void* handle, std::uint32_t page, IDP_PageInfo* info)
{
    return Call<IDP_GetPageInfoFn>(kGetPageInfo, CrashBlame{handle}, handle, page, info);
}

std::int32_t ID_PlugIn::PageDecode(void* handle, const IDP_DecodeParams* params, IDP_DecodedPage* page)
{
    const std::int32_t result = Call<IDP_PageDecodeFn>(kPageDecode, CrashBlame{handle}, handle, params, page);
    if (result != 0 || !page || !page->packedDib)
        return result;
    // The page becomes the host's: check it before anyone reads it.
    const SIZE_T size = GlobalSize(page->packedDib);
    const void* bits = GlobalLock(page->packedDib);
    const bool whole = bits && CheckPackedDib(bits, size, nullptr);
    if (bits)
        GlobalUnlock(page->packedDib);
    if (!whole) {
        GlobalFree(page->packedDib);
        page->packedDib = nullptr;
        return PI_ERR_BAD_FORMAT;
    }
    return result;
}

std::int32_t ID_PlugIn::PageDecodeStart(void* handle, const IDP_DecodeParams* params, IDP_DecodeStart* start)
{
    return Call<IDP_PageDecodeStartFn>(kPageDecodeStart, CrashBlame{handle}, handle, params, start);
}

std::int32_t ID_PlugIn::PageDecodeStep(void* handle, IDP_DecodeStep* step)
{
    return Call<IDP_PageDecodeStepFn>(kPageDecodeStep, CrashBlame{handle}, handle, step);
}

std::int32_t ID_PlugIn::PageDecodeStop(void* handle)
{
    return Call<IDP_PageDecodeStopFn>(kPageDecodeStop, CrashBlame{handle}, handle);
}

std::int32_t ID_PlugIn::IsAutoRotated(void* handle)
{
    // The entry is tested before the module's state here.
    if (!HasEntry(kIsAutoRotated))
        return PI_ERR_GENERAL;
    return Call<IDP_IsAutoRotatedFn>(kIsAutoRotated, CrashBlame{handle}, handle);
}

std::int32_t ID_PlugIn::GetRAWRotateInfo(void* handle, std::int32_t* rotation, std::int32_t* second)
{
    if (!HasEntry(kGetRAWRotateInfo))
        return PI_ERR_GENERAL;
    return Call<IDP_GetRAWRotateInfoFn>(kGetRAWRotateInfo, CrashBlame{handle}, handle, rotation, second);
}

std::int32_t ID_PlugIn::GetMetadataList(void* handle, std::uint32_t page, std::int32_t kindCount, const GUID* kinds,
                                        MD_MetadataList* list)
{
    return Call<IDP_GetMetadataListFn>(kGetMetadataList, CrashBlame{}, handle, page, kindCount, kinds, list);
}

std::int32_t ID_PlugIn::OpenImageFromMemory(const std::uint8_t* data, std::uint32_t size, IDP_DataRequestFn request,
                                            void* userValue, void** handle)
{
    IDP_OpenInfo info{};
    info.sourceFlags = IDP_SOURCE_MEMORY;
    info.data = data;
    info.size = size;
    info.dataRequest = request;
    info.userValue = userValue;
    return OpenImage(info, handle);
}

std::int32_t ID_PlugIn::CreateView(IDP_ViewRecord* view)
{
    return Call<IDP_CreateViewFn>(kCreateView, CrashBlame{}, view);
}

std::int32_t ID_PlugIn::PreTranslateMessage(void* message, std::intptr_t value)
{
    return Call<IDP_PreTranslateMessageFn>(kPreTranslateMessage, CrashBlame{}, message, value);
}

std::int32_t ID_PlugIn::GetColorProfile(void* handle, const std::wstring& profilePath)
{
    const CrashBlame blame{handle, nullptr, -12};
    IDP_ColorProfileRequest request{};
    request.path = profilePath.c_str();
    if (HasEntry(kGetColorProfileW) || !HasEntry(kGetColorProfile))
        return Call<IDP_GetColorProfileFn>(kGetColorProfileW, blame, handle, &request);
    const std::string ansiPath = WideToAnsi(profilePath);
    request.path = ansiPath.c_str();
    return Call<IDP_GetColorProfileFn>(kGetColorProfile, blame, handle, &request);
}


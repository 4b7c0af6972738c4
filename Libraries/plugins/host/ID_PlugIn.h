#pragma once
// An image decoder module: its guarded entries and its host copy of the
// format rows.
#include "plugins/host/FormatRowPlugIn.h"
#include "plugins/interface/DecoderInterface.h"

#include <memory>

class ID_PlugIn : public FormatRowPlugIn {
public:
    // Entries in resolution order.
    enum Entry : std::size_t {
        kInit, kFree, kGetPlugInInfo, kShowPlugInDialog, kGetError, kOpenImage, kOpenImageW, kCloseImage,
        kGetImageInfo, kGetPageInfo, kIsAutoRotated, kGetRAWRotateInfo, kPageDecode, kPageDecodeStart,
        kPageDecodeStep, kPageDecodeStop, kGetMetadata, kFreeMetadata,
        kGetEmbeddeddata, kFreeEmbeddeddata, kGetAudio, kGetColorProfile, kGetColorProfileW, kGetMetadataList,
        kHelp, kCreateView, kPreTranslateMessage, kErrorHandler, kGetSupportedMetadata, kEntryCount
    };

    using FormatRow = FormatRowCopy;

    explicit ID_PlugIn(std::wstring path);
    ~ID_PlugIn() override;

    // The path of the open record is the file's (wchar_t); the ANSI entry
    // gets it converted. -7 without calling the module for a quarantined
    // file; a handle it returns is registered with its path.
    std::int32_t OpenImage(const IDP_OpenInfo& info, void** handle);
    // An image that has no file of its own: the bytes and the callback that
    // makes them available, marked as a memory source.
    std::int32_t OpenImageFromMemory(const std::uint8_t* data, std::uint32_t size, IDP_DataRequestFn request,
                                     void* userValue, void** handle);
    std::int32_t CloseImage(void* handle);
    std::int32_t GetImageInfo(void* handle, IDP_ImageInfo* info);
    std::int32_t GetPageInfo(void* handle, std::uint32_t page, IDP_PageInfo* info);
    // A packed bitmap that does not hold together (its header and rows do
    // not fit the block) is freed and the decode answers -7.
    std::int32_t PageDecode(void* handle, const IDP_DecodeParams* params, IDP_DecodedPage* page);
    std::int32_t PageDecodeStart(void* handle, const IDP_DecodeParams* params, IDP_DecodeStart* start);
    std::int32_t PageDecodeStep(void* handle, IDP_DecodeStep* step);
    std::int32_t PageDecodeStop(void* handle);
    // Whether the module delivers a page in steps (IDP_PageDecodeStart).
    bool CanDecodeInSteps() { return HasEntry(kPageDecodeStart); }
    // Both answer -1 when the module does not export the entry.
    std::int32_t IsAutoRotated(void* handle);
    std::int32_t GetRAWRotateInfo(void* handle, std::int32_t* rotation, std::int32_t* second);
    // Crash handling is told no handle for these.
    std::int32_t GetMetadataList(void* handle, std::uint32_t page, std::int32_t kindCount, const GUID* kinds,
                                 MD_MetadataList* list);
    std::int32_t CreateView(IDP_ViewRecord* view);
    std::int32_t PreTranslateMessage(void* message, std::intptr_t value);
    std::int32_t GetColorProfile(void* handle, const std::wstring& profilePath);

protected:
    const PlugInFamilyTraits& Traits() const override;
    std::size_t ErrorHandlerEntry() const override { return kErrorHandler; }
    std::size_t DialogEntry() const override { return kShowPlugInDialog; }
    std::size_t HelpEntry() const override { return kHelp; }
    std::size_t GetErrorEntry() const override { return kGetError; }
    bool ReadPlugInInfo(const ModuleHold& module) override;
    bool HasRequiredEntries(const std::vector<FARPROC>& entries) const override;
    std::uint16_t RecordVersion() const override { return 200; }
};

#pragma once
// An image encoder module: its guarded entries and its format rows. Where
// an entry comes in a wide ("W") and an ANSI form, the wide one is called
// when exported; otherwise the paths and the two texts of the page record
// are converted to ANSI for the other.
#include "plugins/host/FixedRowPlugIn.h"
#include "plugins/interface/EncoderInterface.h"

class IE_PlugIn : public FixedRowPlugIn {
public:
    enum Entry : std::size_t {
        kInit, kFree, kGetPlugInInfo, kShowPlugInDialog, kGetError, kGetDefaultEncodeParams,
        kShowEncodeParamsDialog, kGetValidPixelFormats, kImageEncode, kImageEncodeW, kImageEncodeToBuffer,
        kImageEncodeToBufferW, kImageEncodeStart, kImageEncodeStartW, kImageEncodePage, kImageEncodePageW,
        kImageEncodeFinish, kSetAudio, kSetMetadata, kHelp, kErrorHandler, kSetColorProfile, kSetMetadataList,
        kSetMetadataListW, kGetSupportedMetadata, kGetNativelySupportedMetadata, kSetEncodingInfo, kEntryCount
    };

    // The layered format (format name "ZVKC") is listed only with the flag.
    IE_PlugIn(std::wstring path, bool layeredFormat);
    ~IE_PlugIn() override;

    bool AllowsLayeredFormat() const { return layeredFormat_; }
    const IEP_FormatInfoS* Row(std::size_t index) const;
    std::size_t RowCount() const { return RowBytes().size(); }
    // The format names of the rows, upper-cased, joined with one space.
    std::string FormatListText() const;

    std::int32_t GetDefaultEncodeParams(std::uint32_t formatCode, std::uint32_t* size, void* block);
    std::int32_t ShowEncodeParamsDialog(std::uint32_t formatCode, void* parentWindow, void* block);
    std::int32_t GetValidPixelFormats(std::uint32_t formatCode, const void* block, std::int32_t* count,
                                      std::uint32_t* codes);
    std::int32_t ImageEncode(const IEP_TargetInfoW& target, const void* block, const IEP_PageInfoW& page,
                             const IEP_ProgressRecord* progress);
    std::int32_t ImageEncodeToBuffer(const IEP_TargetInfoW& target, const void* block, const IEP_PageInfoW& page,
                                     const IEP_ProgressRecord* progress);
    std::int32_t ImageEncodeStart(std::uint32_t mode, const IEP_TargetInfoW& target, const void* block,
                                  void** handle);
    std::int32_t ImageEncodePage(void* handle, std::uint32_t page, const void* block, const IEP_PageInfoW& info,
                                 const IEP_ProgressRecord* progress);
    std::int32_t ImageEncodeFinish(void* handle, std::intptr_t value);
    std::int32_t SetMetadataList(const std::wstring& path, std::uint32_t flags, MD_MetadataList* list,
                                 std::intptr_t value);
    std::int32_t GetSupportedMetadata(std::uint32_t formatCode, std::int32_t* count, const GUID** kinds);
    std::int32_t GetNativelySupportedMetadata(std::uint32_t formatCode, std::int32_t* count, const GUID** kinds);
    std::int32_t SetEncodingInfo(const void* record);

protected:
    const PlugInFamilyTraits& Traits() const override;
    std::size_t ErrorHandlerEntry() const override { return kErrorHandler; }
    std::size_t DialogEntry() const override { return kShowPlugInDialog; }
    std::size_t HelpEntry() const override { return kHelp; }
    std::size_t GetErrorEntry() const override { return kGetError; }
    bool HasRequiredEntries(const std::vector<FARPROC>& entries) const override;
    std::size_t RowSize() const override { return sizeof(IEP_FormatInfoS); }
    std::vector<std::string> FormatNames() const override;

private:
    // Calls the wide entry, or the ANSI one with a converted target and page.
    std::int32_t EncodeEither(Entry wide, Entry ansi, const IEP_TargetInfoW& target, const void* block,
                              const IEP_PageInfoW& page, const IEP_ProgressRecord* progress);

    bool layeredFormat_;
};

#pragma once
// The program's handle on one encoded image: its source, the decoder plug-in
// chosen for it, image and page information, each page's metadata list and
// decoded buffers, and the develop settings that apply when it is decoded.
//
// The decoder is never kept open between operations: a query that needs it
// opens the image, reads what it needs and closes it again.
//
// Concurrency: the lock guards the page decoder's lifetime and is held only
// while the decoder is closed and while a page decoder is replaced or
// deleted; everything else runs on the one thread that uses the image.
#include "imagesource/image/ImageDecodeRequest.h"
#include "imagesource/image/ImagePage.h"
#include "imagesource/image/PageDecodeRequest.h"
#include "imagesource/source/ImageSource.h"
#include "platform/CriticalSection.h"
#include "platform/Guid.h"
#include "platform/WinTypes.h"
#include "platform/GeometryRecords.h"
#include "plugins/interface/DecoderInterface.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMetadataItem;
class CMetadataList;
class ExifMetadata;
class ID_PlugIn;
class IptcMetadata;
class PageDecoder;
class PlugInManager;
class ZvkMetadata;

// Result codes of the image's decoder operations.
enum ImageResult : int {
    kImageOk = 0,
    kImageNoDecoder = -2,      // already open, no source, or no decoder
    kImageNotAccepted = -6,    // no decoder plug-in accepts the image
    kImagePageMissing = -9,    // page index beyond the last page
    kImageNoProfile = -16,
    kImageSourceFailed = -200,
};

// Private format codes.
constexpr std::uint32_t kFormatNotOpened = 1;
constexpr std::uint32_t kFormatReplaced = 2;

class Image {
public:
    // The program's plug-in host, which chooses decoders. Without one no
    // image opens (-6).
    static void SetPlugInManager(PlugInManager* manager);
    static PlugInManager* GetPlugInManager();

    Image();
    Image(ImageSource* source, bool ownsSource);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    static std::shared_ptr<Image> CreateFromFile(const std::wstring& path, std::uint32_t originalCopy = 0);
    static std::shared_ptr<Image> CreateFromResource(const wchar_t* name, HMODULE module, const wchar_t* resourceName);
    // With `ownsData` the image frees `data` (an array) when it goes.
    static std::shared_ptr<Image> CreateFromMemory(const wchar_t* name, const std::uint8_t* data, std::uint32_t size,
                                                   bool ownsData);

    // --- opening and closing ---
    int Open();
    bool EnsureOpen();
    int CloseDecoder();
    void Reset(bool forgetFormat);
    void FreePage(int page);
    bool HasSameSourcePath(const Image& other) const;

    // --- image information (read once from the decoder when needed) ---
    std::uint32_t GetFormatCode();
    std::uint32_t GetImageFlags();
    bool IsMultiPage() { return (GetImageFlags() & 0x01) != 0; }
    bool IsAnimated() { return (GetImageFlags() & 0x02) != 0; }
    bool HasImageFlag80() { return (GetImageFlags() & 0x80) != 0; }
    int GetPageCount();
    bool IsLayeredFormat();
    bool IsLayeredTiffOrPng();
    bool CanDecodeInSteps();
    // The short name of the format as the decoders list it; "Unknown" when
    // none lists it. Does not open the image.
    std::wstring GetFormatName() const;
    // Whether the decoder is the RAW decoder. Without a decoder chosen yet it
    // opens the image once and answers false; the next call knows.
    bool IsRawDecoded();
    // The host's text for the last result: 0, or the host's failure code.
    int GetErrorText(wchar_t* buffer, int capacity) const;
    bool IsOriginalCopy() const { return originalCopy_ != 0; }
    bool ArePagesCounted() const { return pagesCounted_ != 0; }
    int GetCurrentPage() const { return currentPage_; }
    int GetLastResult() const { return lastResult_; }
    ID_PlugIn* GetDecoder() const { return decoder_; }
    const wchar_t* GetPath(int* nameOnly) const;
    bool HasSource() const { return source_ != nullptr; }
    // Gives the source a new path (it keeps a copy).
    void SetPath(const wchar_t* path);

    // --- pages (index -1 is the current page) ---
    int LoadPageInfo(int index);
    int CountPages();
    int SetCurrentPage(int index);
    int GetPageWidth(int page);
    int GetPageHeight(int page);
    int GetPageBitsPerPixel(int page);
    bool IsPageGrey(int page);
    std::uint32_t GetPageFlags(int page);
    bool IsHighBitDepth(int page);
    int GetDecodedWidth(int page);
    int GetDecodedHeight(int page);
    int GetDecodedBitCount(int page);
    bool IsPageDecoded(int page) const;
    // The decoded page and the page itself are the same size (and the
    // current page is decoded completely).
    bool IsPageSizeCurrent(int page) const;
    bool HasPageFlag40(int page) const { return PageHasFlag(page, kPageFlag40); }
    bool HasPageFlag80(int page) const { return PageHasFlag(page, kPageFlag80); }
    bool HasPageFlag100(int page) const { return PageHasFlag(page, kPageFlag100); }
    bool IsPageAutoRotated(int page);
    // Degrees the current page was turned by RotatePage; 0 while it has no
    // display buffer.
    int GetPageRotation(int page) const;
    // Decoded size over page size (turned pages compare the other axis);
    // 1.0 when a size is missing.
    double GetPageScaleX(int page) const;
    double GetPageScaleY(int page) const;
    double GetPageScale(int page) const;
    // The handles stay the page's; Detach hands an owned one to the caller.
    void* GetPageMetafile(int page) const;
    void* GetPagePalette(int page) const;
    void* DetachPageMetafile(int page);
    void* DetachPagePalette(int page);
    // Makes the 24-bit display buffer of a page that has only its deep
    // buffer; false when there is nothing to do or the conversion failed.
    bool EnsureDisplayDIB(int page);
    // The current page (page 0 of an empty image) becomes the buffer: page
    // size `pageSize` (when positive) or the buffer's, format code 2, one
    // page. False for an empty buffer.
    bool ReplacePageDIB(const CDIBPtr& buffer, const SIZE* pageSize = nullptr);
    // Turns the current page's display buffer by a right angle (negative
    // angles turn the other way). False without a display buffer.
    bool RotatePage(int angle);
    const ImagePage* GetPageInfo(int page) const { return PageAt(page); }
    CDIBPtr GetPageDIB(int page) const;
    CDIBPtr GetPageDeepDIB(int page) const;
    CDIBPtr GetPageBestDIB(int page) const;

    // --- decoding (whole page) ---
    // Decodes the page at its own size into the page's buffers. 0, or the
    // code of the failure, after which the page holds no buffer.
    int Decode(int page);
    // Decodes the current page, or every page with the all-pages flag, at
    // the request's size, depth and gamma. False at once while another
    // decode runs; otherwise whether the last result is 0. A page whose
    // decode failed holds no buffer and does not count as decoded.
    bool Decode(const ImageDecodeRequest& request);
    std::uint32_t GetDecodeTime() const { return decodeTime_; }

    // --- decoding in steps (the current page, at the delivered size) ---
    // 1 when the page is ready to be stepped; 0 while another decode runs or
    // when it cannot start.
    int DecodeWithRequest(const ImageDecodeRequest& request);
    // Up to `lines` decoder steps; `rects` needs room for `lines` entries.
    // True while no failure occurred. With the all-pages flag a finished
    // page is followed by the next one, and the decode ends by itself after
    // the last.
    bool DecodeStep(int lines, int* count, RECT* rects);
    // -2 without a running decode, else 1. The page keeps what was decoded;
    // it counts as decoded unless `notComplete` is given before the end.
    int EndDecode(bool notComplete);
    bool IsDecoding() const { return pageDecoder_ != nullptr; }
    bool IsComplete();
    int GetProgress();
    RECT GetDecodedRect();

    // --- metadata ---
    // With no kinds: the page's cached list with a reference added; with
    // kinds: a new list of the first item of each kind present, in the order
    // asked. Null when the page is missing. The caller releases it.
    CMetadataList* GetMetadataList(int page, int kindCount, const GUID* kinds);
    void ReleasePageMetadataList(int page);
    bool HasImageMetadata(const GUID& kind);
    bool HasPageMetadata(const GUID& kind);
    // A single-page image answers from the image's kind list, a multi-page
    // one from the current page's.
    bool HasMetadata(const GUID& kind);
    bool HasComment();
    bool HasExif();
    bool HasIptc();
    bool HasMedia();
    bool HasAudio();
    // Also true with an external colour profile path.
    bool HasIccProfile();
    // The page's EXIF and IPTC tables, split from its metadata list once;
    // null when the list has none. The image keeps them.
    ExifMetadata* GetExifTable(int page);
    IptcMetadata* GetIptcTable(int page);
    // The program's own fields, from their own item or the XMP packet.
    ZvkMetadata* GetZvkTable(int page);
    // The page's comment and layered-format properties as wide text; null
    // without the item. Valid until the next call of the same kind.
    const wchar_t* GetComment(int page);
    const wchar_t* GetLayerPropertiesText(int page);
    // The list nested in the page's nested-list item, with a reference the
    // caller releases; null without one.
    CMetadataList* GetNestedMetadataList(int page);
    // Writes the current page's audio item to a new file; true when all of
    // it was written (last result 0, or -1 when it was not).
    bool SaveAudio(const std::wstring& path);
    // The decoder writes the embedded colour profile to the file; a decoder
    // without the entry gives last result -16.
    bool SaveColorProfile(const std::wstring& path);
    bool GetRAWRotateInfo(std::int32_t* rotation, std::int32_t* second);

    // --- names, colour depth and colour profile ---
    // The current page's colour depth as the resource module's text (80
    // characters).
    void GetBitDepthText(HINSTANCE resourceModule, wchar_t* buffer) const;
    // The colour profile file that applies: the stored path while its file
    // exists, else the one the develop settings name; null when none.
    const wchar_t* GetColorProfilePath();
    // With `resolve` the text is a develop settings text that names the
    // profile; otherwise it is the path itself. Null removes the path.
    void SetColorProfile(const wchar_t* text, bool resolve);

    // --- develop settings ---
    void SetDevelopSettings(const wchar_t* text, int length);
    const wchar_t* GetDevelopSettings() const { return developSettings_.empty() ? nullptr : developSettings_.c_str(); }
    bool HasDevelopedSize() const { return (developedWidth_ || developedHeight_) && useDevelopedSize_; }
    std::uint32_t GetDecoderWidth() const { return decoderWidth_; }
    std::uint32_t GetDecoderHeight() const { return decoderHeight_; }

    // --- what a RAW decoder reported ---
    const wchar_t* GetRawInfoText() const { return rawInfoText_.c_str(); }
    bool HasRawInfo() const { return rawInfoPresent_ != 0; }
    bool GetRawScales(float scales[4]) const;
    int GetLastDecodeMode() const { return lastDecodeMode_; }

private:
    void EnsureInfo();
    int StoreResult(int result) { lastResult_ = result; return result; }
    ImagePage* PageAt(int page) const;
    bool PageHasFlag(int page, std::uint32_t flag) const;
    // The page's record, its information read first when needed.
    ImagePage* PageWithInfo(int page);
    CMetadataItem* FindPageItem(int page, const GUID& kind);
    const wchar_t* PageText(int page, const GUID& kind, std::wstring& store);
    void ReadPageTables(int page);
    // Runs `call` on the decoder, opening the file for it when it is not
    // open and closing it again afterwards. Its result (or the open's
    // failure) is stored; true when it is 0.
    bool CallOpenDecoder(const std::function<std::int32_t()>& call);
    ImagePage* EnsuredPage(int page);
    void FreeImageKindList();
    void DeletePageDecoder();
    void ApplyDevelopedSize(IDP_PageInfo& record);
    int DecodeOpen(int page);
    PageDecodeRequest MakePageRequest(int index, const ImageDecodeRequest& request, bool stepping);
    int DecodePage(int index, const ImageDecodeRequest& request);
    void StartPageDecoder();
    int BeginStepPage();
    void TakeOverStepOutput(ImagePage& page, bool decoded);

    int littleEndian_ = 1;
    ImageSource* source_ = nullptr;
    bool ownsSource_ = false;
    CRITICAL_SECTION lock_{};
    ID_PlugIn* decoder_ = nullptr;
    void* handle_ = nullptr;
    IDP_ImageInfo info_{};
    IDP_OpenInfo openInfo_{};
    PageDecoder* pageDecoder_ = nullptr;
    int pagesCounted_ = 0;
    std::uint32_t decodeTime_ = 0;
    std::uint32_t decodeStart_ = 0;
    std::unique_ptr<ImageDecodeRequest> request_;
    int lastResult_ = 0;
    int currentPage_ = 0;
    std::vector<std::unique_ptr<ImagePage>> pages_;
    std::uint32_t originalCopy_ = 0;
    std::wstring developSettings_;
    std::uint32_t developedWidth_ = 0;
    std::uint32_t developedHeight_ = 0;
    std::uint32_t decoderWidth_ = 0;
    std::uint32_t decoderHeight_ = 0;
    std::uint32_t useDevelopedSize_ = 1;
    std::wstring rawInfoText_;
    int rawInfoPresent_ = 0;
    int rawScalesPresent_ = 0;
    float rawScales_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int lastDecodeMode_ = -1;
    std::wstring colorProfilePath_;
    std::wstring comment_;
    std::wstring layerProperties_;
};

#include "imagesource/image/Image.h"

#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/DIB.h"
#include "imagesource/image/FitSizeInto.h"
#include "imagesource/image/KindList.h"
#include "imagesource/image/PageDecoder.h"
#include "imagesource/source/FileImageSource.h"
#include "imagesource/source/MemoryImageSource.h"
#include "imagesource/source/ResourceImageSource.h"
#include "metadata/model/CMetadataItem.h"
#include "metadata/model/CMetadataList.h"
#include "platform/CriticalSectionGuard.h"
#include "plugins/host/ID_PlugIn.h"
#include "plugins/manager/PlugInManager.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

using zvk::platform::CriticalSectionGuard;

namespace {

std::atomic<PlugInManager*> g_manager{nullptr};

std::uint32_t Code(const char (&letters)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(letters[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(letters[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(letters[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(letters[3])) << 24;
}

std::uint32_t NowMs()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

void Image::SetPlugInManager(PlugInManager* manager)
{
    g_manager.store(manager);
}

PlugInManager* Image::GetPlugInManager()
{
    return g_manager.load();
}

Image::Image()
{
    InitializeCriticalSection(&lock_);
    info_.formatCode = kFormatNotOpened;
}

Image::Image(ImageSource* source, bool ownsSource) : Image()
{
    source_ = source;
    ownsSource_ = ownsSource;
}

Image::~Image()
{
    FreeImageKindList();
    CloseDecoder();
    pages_.clear();
    DeletePageDecoder();
    if (ownsSource_)
        delete source_;
    DeleteCriticalSection(&lock_);
}

std::shared_ptr<Image> Image::CreateFromFile(const std::wstring& path, std::uint32_t originalCopy)
{
    auto image = std::make_shared<Image>(new FileImageSource(path), true);
    image->originalCopy_ = originalCopy;
    return image;
}

std::shared_ptr<Image> Image::CreateFromResource(const wchar_t* name, HMODULE module, const wchar_t* resourceName)
{
    return std::make_shared<Image>(new ResourceImageSource(name, module, resourceName), true);
}

std::shared_ptr<Image> Image::CreateFromMemory(const wchar_t* name, const std::uint8_t* data, std::uint32_t size,
                                               bool ownsData)
{
    return std::make_shared<Image>(new MemoryImageSource(name, data, size, ownsData), true);
}

// --- opening and closing ---

int Image::Open()
{
    if (handle_ || !source_)
        return kImageNoDecoder;
    info_.formatCode = 0;
    if (!source_->Open())
        return kImageSourceFailed;
    littleEndian_ = source_->IsLittleEndian();
    int nameOnly = 0;
    const wchar_t* path = source_->GetPath(&nameOnly);
    openInfo_.path = path;
    openInfo_.data = source_->Data();
    openInfo_.size = source_->Size();
    openInfo_.dataRequest = &ImageSourceEnsureProc;
    openInfo_.userValue = source_;
    if (nameOnly == 1)
        openInfo_.sourceFlags |= IDP_SOURCE_MEMORY;

    PlugInManager* manager = g_manager.load();
    decoder_ = manager ? manager->FindDecoder(openInfo_, decoder_, &handle_, path && *path && nameOnly == 0)
                       : nullptr;
    if (!decoder_ || !handle_) {
        decoder_ = nullptr;
        handle_ = nullptr;
        source_->Close();
        return kImageNotAccepted;
    }
    FreeImageKindList();
    const std::uint32_t pagesBefore = info_.pageCount;
    info_.imageFlags |= IDP_IMAGE_WANTS_KINDS;
    const std::int32_t result = decoder_->GetImageInfo(handle_, &info_);
    if (!(info_.imageFlags & IDP_IMAGE_WANTS_KINDS)) {
        info_.kindList = nullptr;
        info_.kindCount = 0;
    }
    if (static_cast<std::int32_t>(info_.pageCount) < static_cast<std::int32_t>(pagesBefore))
        info_.pageCount = pagesBefore;
    if (result < 0)
        return result;
    LoadPageInfo(0);
    return kImageOk;
}

bool Image::EnsureOpen()
{
    if (handle_)
        return true;
    const int result = StoreResult(Open());
    CloseDecoder();
    return result == 0;
}

int Image::CloseDecoder()
{
    CriticalSectionGuard guard(lock_);
    delete pageDecoder_;
    pageDecoder_ = nullptr;
    decodeTime_ = 0;
    request_.reset();
    if (handle_ && decoder_)
        decoder_->CloseImage(handle_);
    handle_ = nullptr;
    if (source_)
        source_->Close();
    return 1;
}

void Image::DeletePageDecoder()
{
    CriticalSectionGuard guard(lock_);
    delete pageDecoder_;
    pageDecoder_ = nullptr;
}

void Image::Reset(bool forgetFormat)
{
    CloseDecoder();
    for (std::size_t i = 0; i < pages_.size(); ++i)
        pages_[i]->FreeDecoded();
    if (!forgetFormat)
        return;
    pages_.clear();
    FreeImageKindList();
    info_ = IDP_ImageInfo{};
    info_.formatCode = kFormatNotOpened;
    decoder_ = nullptr;
    currentPage_ = 0;
    pagesCounted_ = 0;
}

void Image::FreePage(int page)
{
    if (ImagePage* record = PageAt(page))
        record->FreeDecoded();
}

bool Image::HasSameSourcePath(const Image& other) const
{
    const wchar_t* mine = GetPath(nullptr);
    const wchar_t* theirs = other.GetPath(nullptr);
    if (!mine || !theirs)
        return false;
    for (; *mine && *theirs; ++mine, ++theirs)
        if (std::towlower(*mine) != std::towlower(*theirs))
            return false;
    return *mine == *theirs;
}

const wchar_t* Image::GetPath(int* nameOnly) const
{
    return source_ ? source_->GetPath(nameOnly) : nullptr;
}

void Image::SetPath(const wchar_t* path)
{
    if (source_)
        source_->SetPath(path);
}

void Image::FreeImageKindList()
{
    if ((info_.imageFlags & IDP_IMAGE_WANTS_KINDS) && info_.kindList)
        GlobalFree(info_.kindList);
    info_.kindList = nullptr;
    info_.kindCount = 0;
    info_.imageFlags &= ~IDP_IMAGE_WANTS_KINDS;
}

// --- image information ---

void Image::EnsureInfo()
{
    if (info_.formatCode != kFormatNotOpened || handle_)
        return;
    StoreResult(Open());
    CloseDecoder();
}

std::uint32_t Image::GetFormatCode()
{
    EnsureInfo();
    return info_.formatCode;
}

std::uint32_t Image::GetImageFlags()
{
    EnsureInfo();
    return info_.imageFlags;
}

int Image::GetPageCount()
{
    EnsureInfo();
    const int count = static_cast<int>(info_.pageCount);
    const int read = static_cast<int>(pages_.size());
    return count > read ? count : read;
}

bool Image::IsLayeredFormat()
{
    return GetFormatCode() == Code("ZVKC");
}

bool Image::IsLayeredTiffOrPng()
{
    const std::uint32_t code = GetFormatCode();
    return code == Code("ZVKC") || code == Code("TIFF") || code == Code("PNG\0");
}

bool Image::CanDecodeInSteps()
{
    return decoder_ && decoder_->CanDecodeInSteps();
}

// --- pages ---

ImagePage* Image::PageAt(int page) const
{
    const int index = page < 0 ? currentPage_ : page;
    if (index < 0 || static_cast<std::size_t>(index) >= pages_.size())
        return nullptr;
    return pages_[static_cast<std::size_t>(index)].get();
}

bool Image::PageHasFlag(int page, std::uint32_t flag) const
{
    const ImagePage* record = PageAt(page);
    return record && (record->flags & flag);
}

ImagePage* Image::PageWithInfo(int page)
{
    const int index = page < 0 ? currentPage_ : page;
    if (!PageAt(index)) {
        const bool opened = !handle_;
        if (opened)
            StoreResult(Open());
        LoadPageInfo(index);
        if (opened)
            CloseDecoder();
    }
    return PageAt(index);
}

ImagePage* Image::EnsuredPage(int page)
{
    EnsureInfo();
    return PageAt(page);
}

void Image::ApplyDevelopedSize(IDP_PageInfo& record)
{
    if (!HasDevelopedSize())
        return;
    if (decoderWidth_ == 0 && decoderHeight_ == 0) {
        decoderWidth_ = record.width;
        decoderHeight_ = record.height;
    }
    record.width = developedWidth_;
    record.height = developedHeight_;
}

int Image::LoadPageInfo(int index)
{
    if (!decoder_ || !handle_)
        return kImageNoDecoder;
    while (static_cast<int>(pages_.size()) < index + 1) {
        IDP_PageInfo record{};
        record.pageFlags = IDP_PAGE_WANTS_KINDS;
        const std::int32_t result =
            decoder_->GetPageInfo(handle_, static_cast<std::uint32_t>(pages_.size()), &record);
        if (result < 0) {
            if ((record.pageFlags & IDP_PAGE_WANTS_KINDS) && record.kindList)
                GlobalFree(record.kindList);
            return result;
        }
        if (!(record.pageFlags & IDP_PAGE_WANTS_KINDS)) {
            record.kindList = nullptr;
            record.kindCount = 0;
        }
        ApplyDevelopedSize(record);
        auto page = std::make_unique<ImagePage>();
        page->info = record;
        if (record.pageFlags & 0x10)
            page->flags |= kPageVector;
        if (record.pageFlags & 0x02)
            page->flags |= kPageGrey;
        pages_.push_back(std::move(page));
        if (pages_.size() > info_.pageCount)
            info_.pageCount = static_cast<std::uint32_t>(pages_.size());
    }
    return kImageOk;
}

int Image::CountPages()
{
    const int result = Open();
    if (result != 0) {
        CloseDecoder();
        return StoreResult(result);
    }
    for (int index = 0; LoadPageInfo(index) == 0; ++index) {
    }
    CloseDecoder();
    pagesCounted_ = 1;
    return kImageOk;
}

// A page beyond the last one leaves the current page as it was.
int Image::SetCurrentPage(int index)
{
    CloseDecoder();
    if (index < 0)
        return kImagePageMissing;
    if (static_cast<std::size_t>(index) >= pages_.size()) {
        StoreResult(Open());
        const int result = LoadPageInfo(index);
        CloseDecoder();
        if (result != 0)
            return kImagePageMissing;
    }
    currentPage_ = index;
    return kImageOk;
}

int Image::GetPageWidth(int page)
{
    const ImagePage* record = EnsuredPage(page);
    return record ? static_cast<int>(record->info.width) : 0;
}

int Image::GetPageHeight(int page)
{
    const ImagePage* record = EnsuredPage(page);
    return record ? static_cast<int>(record->info.height) : 0;
}

int Image::GetPageBitsPerPixel(int page)
{
    const ImagePage* record = EnsuredPage(page);
    return record ? static_cast<int>(record->info.bitsPerSample * record->info.samplesPerPixel) : 0;
}

bool Image::IsPageGrey(int page)
{
    const ImagePage* record = EnsuredPage(page);
    return record && (record->flags & kPageGrey);
}

std::uint32_t Image::GetPageFlags(int page)
{
    const ImagePage* record = EnsuredPage(page);
    return record ? record->info.pageFlags : 0;
}

bool Image::IsHighBitDepth(int page)
{
    const ImagePage* record = EnsuredPage(page);
    return record && record->info.bitsPerSample > 8;
}

int Image::GetDecodedWidth(int page)
{
    const ImagePage* record = EnsuredPage(page);
    if (!record)
        return 0;
    return record->decodedWidth ? record->decodedWidth : static_cast<int>(record->info.width);
}

int Image::GetDecodedHeight(int page)
{
    const ImagePage* record = EnsuredPage(page);
    if (!record)
        return 0;
    return record->decodedHeight ? record->decodedHeight : static_cast<int>(record->info.height);
}

int Image::GetDecodedBitCount(int page)
{
    const ImagePage* record = EnsuredPage(page);
    return record ? record->decodedBitsPerPixel : 0;
}

bool Image::IsPageDecoded(int page) const
{
    const ImagePage* record = PageAt(page);
    if (!record)
        return false;
    const int index = page < 0 ? currentPage_ : page;
    return index != currentPage_ || (record->flags & kPageDecoded);
}

CDIBPtr Image::GetPageDIB(int page) const
{
    const ImagePage* record = PageAt(page);
    return record ? record->displayDib : CDIBPtr();
}

CDIBPtr Image::GetPageDeepDIB(int page) const
{
    const ImagePage* record = PageAt(page);
    return record ? record->deepDib : CDIBPtr();
}

CDIBPtr Image::GetPageBestDIB(int page) const
{
    const ImagePage* record = PageAt(page);
    if (!record)
        return CDIBPtr();
    return record->deepDib ? record->deepDib : record->displayDib;
}

// --- decoding ---

int Image::DecodeOpen(int page)
{
    if (!handle_) {
        const int result = Open();
        if (result != 0)
            return result;
    }
    if (!PageAt(page) && LoadPageInfo(page < 0 ? currentPage_ : page) != 0)
        return kImagePageMissing;
    return kImageOk;
}

PageDecodeRequest Image::MakePageRequest(int index, const ImageDecodeRequest& request, bool stepping)
{
    PageDecodeRequest page;
    page.page = static_cast<std::uint32_t>(index);
    const ImagePage* record = PageAt(index);
    const LONG width = record ? static_cast<LONG>(record->info.width) : 0;
    const LONG height = record ? static_cast<LONG>(record->info.height) : 0;
    SIZE fitted = FitSizeInto(request.maxWidth, request.maxHeight, width, height);
    if (request.pixelBudget > 0 && record && (record->flags & kPageVector) && width > 0 && height > 0) {
        const double k = std::sqrt(static_cast<double>(request.pixelBudget) / (static_cast<double>(width) * height));
        fitted = SIZE{static_cast<LONG>(width * k), static_cast<LONG>(height * k)};
    }
    page.outputWidth = fitted.cx;
    page.outputHeight = fitted.cy;
    page.bitsPerPixel = request.bitsPerPixel;
    page.ditherMode = request.ditherMode;
    page.gamma = request.gamma;
    page.flags = 0;
    if (request.topDown)
        page.flags |= kRequestTopDown;
    if (request.grey && request.bitsPerPixel == 8)
        page.flags |= kRequestGrey;
    if (request.keepPrecision)
        page.flags |= kRequestKeepPrecision;
    if (request.supersampleMetafile)
        page.flags |= kRequestSupersample;
    if (!stepping) {
        if (request.renderMetafile)
            page.flags |= kRequestRenderMetafile;
        if (request.alpha)
            page.flags |= kRequestAlpha;
        page.decoderScaled = request.decoderScaled;
    } else {
        page.imageWidth = static_cast<std::int32_t>(info_.width);
        page.imageHeight = static_cast<std::int32_t>(info_.height);
    }
    page.decodeMode = request.decodeMode;
    page.exactSize = request.exactSize;
    page.progress = request.progress;
    page.progressContext = request.progressContext;
    page.skipDevelop = request.skipDevelop;
    page.decoderFlag8 = request.decoderFlag8;
    page.developedSize = request.developedSize;
    page.rawDecoder = IsRawDecoded() ? 1 : 0;
    if (!request.skipDevelop)
        page.developSettings = developSettings_;
    return page;
}

// A failed decode leaves the page without buffers and without the decoded
// flag, so nothing half-filled is ever reported as done.
int Image::DecodePage(int index, const ImageDecodeRequest& request)
{
    ImagePage* record = PageAt(index);
    if (!record)
        return StoreResult(kImagePageMissing);
    const PageDecodeRequest pageRequest = MakePageRequest(index, request, false);
    const int result = StoreResult(pageDecoder_->DecodeWholePage(pageRequest, request.maxWidth, request.maxHeight));
    rawInfoPresent_ = 0;
    if (result != 0)
        return result;
    record->deepDib = pageDecoder_->GetDeepDIB();
    if (!record->deepDib)
        record->displayDib = pageDecoder_->GetOutputDIB();
    const CDIBPtr shown = record->displayDib ? record->displayDib : record->deepDib;
    record->decodedWidth = shown ? static_cast<std::int32_t>(shown->GetWidth()) : pageRequest.outputWidth;
    record->decodedHeight = shown ? static_cast<std::int32_t>(std::abs(shown->GetHeight())) : pageRequest.outputHeight;
    record->decodedBitsPerPixel = shown ? shown->GetBitCount() : 24;
    const std::uint32_t flags = pageDecoder_->DecodedFlags();
    record->flags |= kPageDecoded;
    if (flags & 0x02)
        record->flags |= kPageFlag40;
    if (flags & 0x04)
        record->flags |= kPageFlag80;
    if (flags & 0x08)
        record->flags |= kPageFlag100;
    record->autoRotated = pageDecoder_->IsAutoRotated();
    return result;
}

void Image::StartPageDecoder()
{
    auto* decoder = new PageDecoder(decoder_, handle_);
    CriticalSectionGuard guard(lock_);
    delete pageDecoder_;
    pageDecoder_ = decoder;
}

int Image::Decode(int page)
{
    if (pageDecoder_)
        return kImageNoDecoder;
    const int index = page < 0 ? currentPage_ : page;
    int result = DecodeOpen(index);
    if (result != 0) {
        CloseDecoder();
        return StoreResult(result);
    }
    PageAt(index)->FreeDecoded();
    StartPageDecoder();
    const std::uint32_t start = NowMs();
    result = DecodePage(index, ImageDecodeRequest{});
    const std::uint32_t elapsed = NowMs() - start;
    CloseDecoder();
    decodeTime_ = elapsed;
    return StoreResult(result);
}

bool Image::Decode(const ImageDecodeRequest& request)
{
    if (pageDecoder_)
        return false;
    const int last = request.allPages ? static_cast<int>(pages_.size()) - 1 : currentPage_;
    for (int i = request.allPages ? 0 : currentPage_; i <= last; ++i)
        FreePage(i);
    decodeTime_ = 0;
    lastResult_ = 0;
    const std::uint32_t start = NowMs();
    if (StoreResult(Open()) < 0) {
        CloseDecoder();
        return false;
    }
    StartPageDecoder();
    lastDecodeMode_ = static_cast<int>(request.decodeMode);
    int index = request.allPages ? 0 : currentPage_;
    if (LoadPageInfo(index) != 0) {
        if (!request.allPages) {
            CloseDecoder();
            return false;
        }
        lastResult_ = kImagePageMissing;
    } else {
        // A decoder may count its pages without raising the several-pages
        // flag; its count is believed too.
        const bool severalPages = (info_.imageFlags & 0x03) != 0 || info_.pageCount > 1;
        while (DecodePage(index, request) >= 0 && request.allPages && severalPages) {
            ++index;
            if (LoadPageInfo(index) != 0) {
                lastResult_ = kImagePageMissing;
                break;
            }
        }
    }
    CloseDecoder();
    // Running out of pages is how an all-pages decode ends.
    if (request.allPages && lastResult_ == kImagePageMissing)
        lastResult_ = 0;
    decodeTime_ = NowMs() - start;
    return lastResult_ == 0;
}

// --- metadata ---

CMetadataList* Image::GetMetadataList(int page, int kindCount, const GUID* kinds)
{
    const int index = page < 0 ? currentPage_ : page;
    ImagePage* record = PageWithInfo(index);
    if (!record)
        return nullptr;
    if (!record->metadataList) {
        auto* list = new CMetadataList();
        const bool opened = !handle_;
        const int result = opened ? StoreResult(Open()) : 0;
        // A decoder without the entry answers -4: the page has no metadata.
        if (result == 0)
            StoreResult(decoder_->GetMetadataList(handle_, static_cast<std::uint32_t>(index), 0, nullptr,
                                                  list->Boundary()));
        if (opened)
            CloseDecoder();
        record->SetMetadataList(list);
    }
    CMetadataList* cached = record->metadataList;
    if (kindCount <= 0 || !kinds) {
        cached->AddRef();
        return cached;
    }
    auto* filtered = new CMetadataList();
    for (int k = 0; k < kindCount; ++k)
        for (int i = 0; i < cached->GetCount(); ++i) {
            CMetadataItem* item = cached->GetAt(i);
            const bool match = item && item->Kind() == kinds[k];
            if (match)
                filtered->Add(item);
            if (item)
                item->Release();
            if (match)
                break;
        }
    return filtered;
}

void Image::ReleasePageMetadataList(int page)
{
    if (ImagePage* record = PageAt(page))
        record->SetMetadataList(nullptr);
}

bool Image::HasImageMetadata(const GUID& kind)
{
    EnsureInfo();
    return KindListHolds(info_.kindList, info_.kindCount, kind);
}

bool Image::HasPageMetadata(const GUID& kind)
{
    const ImagePage* record = EnsuredPage(-1);
    return record && (record->info.pageFlags & IDP_PAGE_WANTS_KINDS) &&
           KindListHolds(record->info.kindList, record->info.kindCount, kind);
}

// --- develop settings ---

namespace {

std::uint32_t IntAfter(const std::wstring& text, const wchar_t* marker)
{
    const std::size_t at = text.find(marker);
    if (at == std::wstring::npos)
        return 0;
    const std::size_t from = at + std::wcslen(marker);
    const std::size_t end = text.find(L"</int>", from);
    if (end == std::wstring::npos)
        return 0;
    std::uint64_t value = 0;
    for (std::size_t i = from; i < end && value <= 0xFFFFFFFFu; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            break;
        value = value * 10 + static_cast<std::uint64_t>(text[i] - L'0');
    }
    return value <= 0xFFFFFFFFu ? static_cast<std::uint32_t>(value) : 0;
}

}  // namespace

void Image::SetDevelopSettings(const wchar_t* text, int length)
{
    if (!text || length <= 0) {
        developSettings_.clear();
        developedWidth_ = 0;
        developedHeight_ = 0;
        return;
    }
    developSettings_.assign(text, static_cast<std::size_t>(length));
    developedWidth_ = IntAfter(developSettings_, L"<int id=\"CroppedRotatedWidth\">");
    developedHeight_ = IntAfter(developSettings_, L"<int id=\"CroppedRotatedHeight\">");
}

// --- decoding in steps ---

int Image::DecodeWithRequest(const ImageDecodeRequest& request)
{
    if (pageDecoder_)
        return 0;
    request_ = std::make_unique<ImageDecodeRequest>(request);
    if (ImagePage* page = PageAt(-1))
        page->FreeDecoded();
    lastResult_ = 0;
    decodeStart_ = NowMs();
    if (Open() < 0) {
        CloseDecoder();
        return 0;
    }
    if (LoadPageInfo(currentPage_) != 0 || !PageAt(-1)) {
        CloseDecoder();
        return 0;
    }
    lastDecodeMode_ = static_cast<int>(request.decodeMode);
    StartPageDecoder();
    const int result = BeginStepPage();
    if (result != 0) {
        EndDecode(true);
        lastResult_ = result;
        return 0;
    }
    return 1;
}

// Starts the page decoder on the current page, whose output the page shows
// while it fills. 0, or the failure's code.
int Image::BeginStepPage()
{
    if (LoadPageInfo(currentPage_) != 0)
        return kImagePageMissing;
    ImagePage* page = PageAt(-1);
    if (!page || !request_)
        return kImagePageMissing;
    const PageDecodeRequest pageRequest = MakePageRequest(currentPage_, *request_, true);
    const int result = StoreResult(pageDecoder_->Start(pageRequest, request_->maxWidth, request_->maxHeight));
    rawInfoPresent_ = 0;
    if (result != 0)
        return result;
    page->displayDib = pageDecoder_->GetOutputDIB();
    page->decodedWidth = static_cast<std::int32_t>(page->displayDib->GetWidth());
    const LONG height = page->displayDib->GetHeight();
    page->decodedHeight = static_cast<std::int32_t>(height < 0 ? -height : height);
    page->decodedBitsPerPixel = page->displayDib->GetBitCount();
    return 0;
}

// A finished page keeps its output. An all-pages decode goes on with the
// next page; when there is none it ends complete and well.
bool Image::DecodeStep(int lines, int* count, RECT* rects)
{
    if (count)
        *count = 0;
    if (!pageDecoder_)
        return StoreResult(kImageNoDecoder) == 0;
    StoreResult(pageDecoder_->Step(lines, count, rects));
    if (pageDecoder_->GetProgress() < 10000)
        return lastResult_ == 0;
    if (ImagePage* page = PageAt(-1))
        TakeOverStepOutput(*page, true);
    if (!request_ || !request_->allPages)
        return true;
    ++currentPage_;
    if (BeginStepPage() == 0)
        return true;
    --currentPage_;
    const std::size_t failed = static_cast<std::size_t>(currentPage_) + 1;
    if (failed < pages_.size())
        pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(failed), pages_.end());
    info_.pageCount = static_cast<std::uint32_t>(pages_.size());
    EndDecode(false);
    lastResult_ = 0;
    return true;
}

void Image::TakeOverStepOutput(ImagePage& page, bool decoded)
{
    // A page decoder that could not start the next page has no output; the
    // page keeps what it had.
    if (const CDIBPtr output = pageDecoder_->GetOutputDIB())
        page.displayDib = output;
    if (decoded)
        page.flags |= kPageDecoded;
    page.autoRotated = pageDecoder_->IsAutoRotated();
}

int Image::EndDecode(bool notComplete)
{
    if (!pageDecoder_)
        return kImageNoDecoder;
    if (ImagePage* page = PageAt(-1))
        TakeOverStepOutput(*page, !notComplete || pageDecoder_->GetProgress() >= 10000);
    DeletePageDecoder();
    CloseDecoder();
    decodeTime_ = NowMs() - decodeStart_;
    return 1;
}

bool Image::IsComplete()
{
    CriticalSectionGuard guard(lock_);
    if (pageDecoder_)
        return pageDecoder_->GetProgress() >= 10000;
    const ImagePage* page = PageAt(-1);
    return page && (page->flags & kPageDecoded);
}

int Image::GetProgress()
{
    CriticalSectionGuard guard(lock_);
    if (pageDecoder_)
        return pageDecoder_->GetProgress(request_ && request_->allPages);
    const ImagePage* page = PageAt(-1);
    return page && (page->flags & kPageDecoded) ? 10000 : 0;
}

RECT Image::GetDecodedRect()
{
    CriticalSectionGuard guard(lock_);
    if (pageDecoder_)
        return pageDecoder_->GetDecodedRect();
    const ImagePage* page = PageAt(-1);
    return page ? RECT{0, 0, page->decodedWidth, page->decodedHeight} : RECT{};
}

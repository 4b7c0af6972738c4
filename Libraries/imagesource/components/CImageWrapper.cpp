#include "imagesource/components/CImageWrapper.h"

#include "imagesource/image/Image.h"
#include "imagesource/image/ImageDecodeRequest.h"
#include "imaging/buffer/DIB.h"
#include "plugins/host/IE_PlugIn.h"
#include "plugins/interface/PlugInCommon.h"
#include "plugins/manager/PlugInManager.h"

#include <atomic>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

std::atomic<CImageWrapper::PageEffect> g_stainedGlass{nullptr};

// Texts written into a component's buffer; the interface fixes no length,
// so the colour-depth text's 80 characters are used for both.
constexpr std::size_t kTextCapacity = 80;

std::int32_t Bool(bool value) { return value ? 1 : 0; }

// The buffer as a packed bitmap: header, colour table, Windows rows.
std::vector<BYTE> PackedBitmap(const CDIB& dib)
{
    const BITMAPINFOHEADER* header = dib.GetHeader();
    if (!header)
        return {};
    const std::size_t tableBytes = static_cast<std::size_t>(dib.GetColorCount()) * sizeof(RGBQUAD);
    const std::size_t pixelBytes = dib.GetPackedImageBytes();
    std::vector<BYTE> packed(sizeof(BITMAPINFOHEADER) + tableBytes + pixelBytes);
    BITMAPINFOHEADER copy = *header;
    copy.biSize = sizeof(BITMAPINFOHEADER);
    copy.biSizeImage = static_cast<DWORD>(pixelBytes);
    std::memcpy(packed.data(), &copy, sizeof(copy));
    if (tableBytes)
        std::memcpy(packed.data() + sizeof(copy), dib.GetColorTable(), tableBytes);
    if (!dib.CopyRowsPacked(packed.data() + sizeof(copy) + tableBytes))
        return {};
    return packed;
}

}  // namespace

void CImageWrapper::SetStainedGlassEffect(PageEffect effect) { g_stainedGlass.store(effect); }

CImageWrapper::CImageWrapper(std::shared_ptr<Image> image) : image_(std::move(image)) {}

CImageWrapper::~CImageWrapper() = default;

// Components hold references of their own (AddRef), so the wrapper goes
// only with the last one; destroying it at once would leave the other
// holders with a dangling pointer.
void CImageWrapper::Release() { DropReference(); }

Image* CImageWrapper::Opened()
{
    if (!image_)
        return nullptr;
    image_->EnsureOpen();
    return image_.get();
}

std::int32_t CImageWrapper::IsHighBitDepth(std::int32_t page)
{
    Image* image = Opened();
    return image ? Bool(image->IsHighBitDepth(page)) : 0;
}

std::int32_t CImageWrapper::HasImageFlag2()
{
    Image* image = Opened();
    return image ? Bool(image->IsAnimated()) : 0;
}

std::int32_t CImageWrapper::HasPageDecodeFlag40(std::int32_t page) { return image_ ? Bool(image_->HasPageFlag40(page)) : 0; }
std::int32_t CImageWrapper::HasPageDecodeFlag80(std::int32_t page) { return image_ ? Bool(image_->HasPageFlag80(page)) : 0; }
std::int32_t CImageWrapper::HasPageDecodeFlag100(std::int32_t page) { return image_ ? Bool(image_->HasPageFlag100(page)) : 0; }

std::int32_t CImageWrapper::GetPageResult(std::int32_t page)
{
    Image* image = Opened();
    return image ? Bool(image->IsPageAutoRotated(page)) : 0;
}

std::int32_t CImageWrapper::MakePageImageFromPreview(std::int32_t page)
{
    return image_ ? Bool(image_->EnsureDisplayDIB(page)) : 0;
}

std::int32_t CImageWrapper::HasComment() { Image* i = Opened(); return i ? Bool(i->HasComment()) : 0; }
std::int32_t CImageWrapper::HasExif() { Image* i = Opened(); return i ? Bool(i->HasExif()) : 0; }
std::int32_t CImageWrapper::HasIptc() { Image* i = Opened(); return i ? Bool(i->HasIptc()) : 0; }
std::int32_t CImageWrapper::HasMediaMetadata() { Image* i = Opened(); return i ? Bool(i->HasMedia()) : 0; }
std::int32_t CImageWrapper::HasAudio() { Image* i = Opened(); return i ? Bool(i->HasAudio()) : 0; }
std::int32_t CImageWrapper::HasIccProfile() { Image* i = Opened(); return i ? Bool(i->HasIccProfile()) : 0; }

std::int32_t CImageWrapper::HasImageMetadata(const GUID& kind) { return image_ ? Bool(image_->HasImageMetadata(kind)) : 0; }
std::int32_t CImageWrapper::HasPageMetadata(const GUID& kind) { return image_ ? Bool(image_->HasPageMetadata(kind)) : 0; }
std::int32_t CImageWrapper::HasDecodeExtras() { return image_ ? Bool(image_->HasRawInfo()) : 0; }
std::int32_t CImageWrapper::HasSource() { return image_ ? Bool(image_->HasSource()) : 0; }
std::int32_t CImageWrapper::ArePagesCounted() { return image_ ? Bool(image_->ArePagesCounted()) : 0; }

std::int32_t CImageWrapper::HasImageFlag1()
{
    Image* image = Opened();
    return image ? Bool(image->IsMultiPage()) : 0;
}

std::uint32_t CImageWrapper::GetCreationFlags() { return image_ && image_->IsOriginalCopy() ? 1u : 0u; }
std::int32_t CImageWrapper::CanDecodeInSteps() { return image_ ? Bool(image_->CanDecodeInSteps()) : 0; }
std::int32_t CImageWrapper::IsPageDecoded(std::int32_t page) { return image_ ? Bool(image_->IsPageDecoded(page)) : 0; }

std::int32_t CImageWrapper::IsPageSizeCurrent(std::int32_t page)
{
    Image* image = Opened();
    return image ? Bool(image->IsPageSizeCurrent(page)) : 0;
}

const wchar_t* CImageWrapper::GetPath() { return image_ ? image_->GetPath(nullptr) : nullptr; }

void CImageWrapper::GetFormatName(wchar_t* buffer)
{
    if (!buffer)
        return;
    const std::wstring name = image_ ? image_->GetFormatName() : std::wstring(L"Unknown");
    std::wcsncpy(buffer, name.c_str(), kTextCapacity - 1);
    buffer[kTextCapacity - 1] = L'\0';
}

std::uint32_t CImageWrapper::GetFormatCode() { Image* i = Opened(); return i ? i->GetFormatCode() : 0; }

void CImageWrapper::GetColorDepthText(HINSTANCE module, wchar_t* buffer)
{
    if (image_ && buffer)
        image_->GetBitDepthText(module, buffer);
}

std::int32_t CImageWrapper::GetPageBitsPerPixel(std::int32_t page) { Image* i = Opened(); return i ? i->GetPageBitsPerPixel(page) : 0; }
std::int32_t CImageWrapper::GetPageWidth(std::int32_t page) { Image* i = Opened(); return i ? i->GetPageWidth(page) : 0; }
std::int32_t CImageWrapper::GetPageHeight(std::int32_t page) { Image* i = Opened(); return i ? i->GetPageHeight(page) : 0; }
std::int32_t CImageWrapper::IsPageGrey(std::int32_t page) { Image* i = Opened(); return i ? Bool(i->IsPageGrey(page)) : 0; }
std::int32_t CImageWrapper::GetPageDecodedWidth(std::int32_t page) { Image* i = Opened(); return i ? i->GetDecodedWidth(page) : 0; }
std::int32_t CImageWrapper::GetPageDecodedHeight(std::int32_t page) { Image* i = Opened(); return i ? i->GetDecodedHeight(page) : 0; }
std::int32_t CImageWrapper::GetPageDecodedBitsPerPixel(std::int32_t page) { Image* i = Opened(); return i ? i->GetDecodedBitCount(page) : 0; }

void* CImageWrapper::GetPageBitmap(std::int32_t page) { return image_ ? image_->GetPageMetafile(page) : nullptr; }
void* CImageWrapper::GetPageMask(std::int32_t page) { return image_ ? image_->GetPagePalette(page) : nullptr; }
double CImageWrapper::GetPageScale(std::int32_t page) { return image_ ? image_->GetPageScale(page) : 0.0; }
double CImageWrapper::GetPageScaleX(std::int32_t page) { return image_ ? image_->GetPageScaleX(page) : 0.0; }
double CImageWrapper::GetPageScaleY(std::int32_t page) { return image_ ? image_->GetPageScaleY(page) : 0.0; }
std::uint32_t CImageWrapper::GetImageFlags() { Image* i = Opened(); return i ? i->GetImageFlags() : 0; }
std::uint32_t CImageWrapper::GetPageFlags(std::int32_t page) { Image* i = Opened(); return i ? i->GetPageFlags(page) : 0; }

void CImageWrapper::GetPagePreviewDIB(CDIBPtr& out, std::int32_t page)
{
    out = image_ ? image_->GetPageDeepDIB(page) : CDIBPtr();
}

std::int32_t CImageWrapper::SaveAudio(const wchar_t* path) { return image_ && path ? Bool(image_->SaveAudio(path)) : 0; }
std::int32_t CImageWrapper::SaveColorProfile(const wchar_t* path) { return image_ && path ? Bool(image_->SaveColorProfile(path)) : 0; }
const wchar_t* CImageWrapper::GetDevelopSettings() { return image_ ? image_->GetDevelopSettings() : nullptr; }

const wchar_t* CImageWrapper::GetDecodeExtrasText()
{
    return image_ && image_->HasRawInfo() ? image_->GetRawInfoText() : nullptr;
}

std::int32_t CImageWrapper::GetDecodeExtrasValues(float values[4])
{
    return image_ && values ? Bool(image_->GetRawScales(values)) : 0;
}

std::int32_t CImageWrapper::GetPageRotation() { return image_ ? image_->GetPageRotation(-1) : 0; }
std::int32_t CImageWrapper::GetCurrentPage() { return image_ ? image_->GetCurrentPage() : 0; }
std::int32_t CImageWrapper::GetPageCount() { Image* i = Opened(); return i ? i->GetPageCount() : 0; }

std::int32_t CImageWrapper::ReplacePageDIB(CDIBPtr buffer, const std::int32_t* pageSize)
{
    if (!image_)
        return 0;
    if (!pageSize)
        return Bool(image_->ReplacePageDIB(buffer));
    const SIZE size{pageSize[0], pageSize[1]};
    return Bool(image_->ReplacePageDIB(buffer, &size));
}

void CImageWrapper::SetPath(const wchar_t* path)
{
    if (image_)
        image_->SetPath(path);
}

void* CImageWrapper::TakePageBitmap(std::int32_t page) { return image_ ? image_->DetachPageMetafile(page) : nullptr; }
void* CImageWrapper::TakePageMask(std::int32_t page) { return image_ ? image_->DetachPagePalette(page) : nullptr; }

std::int32_t CImageWrapper::DecodeWithRequest(const ImageDecodeRequest* request)
{
    return image_ && request ? Bool(image_->DecodeWithRequest(*request) == 1) : 0;
}

std::int32_t CImageWrapper::DecodeStep(std::int32_t lines, std::int32_t* count, RECT* rects)
{
    return image_ ? Bool(image_->DecodeStep(lines, count, rects)) : 0;
}

std::int32_t CImageWrapper::EndDecode(std::int32_t notComplete) { return image_ ? image_->EndDecode(notComplete != 0) : 0; }
std::int32_t CImageWrapper::GetProgress() { return image_ ? image_->GetProgress() : 0; }
std::int32_t CImageWrapper::IsDecoding() { return image_ ? Bool(image_->IsDecoding()) : 0; }
std::int32_t CImageWrapper::IsComplete() { return image_ ? Bool(image_->IsComplete()) : 0; }
std::uint32_t CImageWrapper::GetDecodeTime() { return image_ ? image_->GetDecodeTime() : 0; }
RECT CImageWrapper::GetDecodedRect() { return image_ ? image_->GetDecodedRect() : RECT{}; }
std::int32_t CImageWrapper::RotatePage(std::int32_t angle) { return image_ ? Bool(image_->RotatePage(angle)) : 0; }
std::int32_t CImageWrapper::CountPages() { return image_ ? image_->CountPages() : 0; }
std::int32_t CImageWrapper::SetCurrentPage(std::int32_t page) { return image_ ? image_->SetCurrentPage(page) : 0; }
std::int32_t CImageWrapper::EnsureOpen() { return image_ ? Bool(image_->EnsureOpen()) : 0; }

std::int32_t CImageWrapper::Decode(const ImageDecodeRequest* request)
{
    return image_ && request ? Bool(image_->Decode(*request)) : 0;
}

void CImageWrapper::Reset(std::int32_t forgetFormat)
{
    if (image_)
        image_->Reset(forgetFormat != 0);
}

void CImageWrapper::FreePage()
{
    if (image_)
        image_->FreePage(-1);
}

void CImageWrapper::SetDevelopSettings(const wchar_t* text, std::int32_t length)
{
    if (image_)
        image_->SetDevelopSettings(text, length);
}

void CImageWrapper::ApplyStainedGlassEffect()
{
    const PageEffect effect = g_stainedGlass.load();
    if (!image_ || !effect)
        return;
    const CDIBPtr page = image_->GetPageDIB(-1);
    if (!page)
        return;
    const CDIBPtr result = effect(page);
    if (!result)
        return;
    const SIZE size{result->GetWidth(), result->GetHeight()};
    image_->ReplacePageDIB(result, &size);
}

void CImageWrapper::GetSharedImage(std::shared_ptr<Image>& out) { out = image_; }

void CImageWrapper::GetPageDIB(CDIBPtr& out, std::int32_t page)
{
    out = image_ ? image_->GetPageDIB(page) : CDIBPtr();
}

std::int32_t CImageWrapper::SaveAsJPEG(const wchar_t* path)
{
    PlugInManager* manager = Image::GetPlugInManager();
    if (!image_ || !path || !manager)
        return 0;
    const CDIBPtr page = image_->GetPageDIB(-1);
    if (!page)
        return 0;
    const std::uint32_t jpeg = MakeFormatCode("JPG");
    IE_PlugIn* encoder = manager->FindEncoderByFormatCode(jpeg);
    if (!encoder)
        return 0;
    const std::vector<BYTE> packed = PackedBitmap(*page);
    if (packed.empty())
        return 0;
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(packed.data());
    IEP_PageInfoW info{};
    info.header = header;
    info.pixels = packed.data() + sizeof(BITMAPINFOHEADER) + static_cast<std::size_t>(page->GetColorCount()) * sizeof(RGBQUAD);
    info.pixelFormat = static_cast<std::uint32_t>(page->GetPixelFormat());
    info.indexValue = -1;
    IEP_TargetInfoW target{};
    target.formatCode = jpeg;
    target.path = path;
    return Bool(encoder->ImageEncode(target, nullptr, info, nullptr) == 0);
}

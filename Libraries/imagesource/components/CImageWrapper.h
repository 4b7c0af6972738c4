#pragma once
// The IImage handed to components: a thin wrapper that keeps a share of the
// image object and forwards each operation to it. Without an image object
// every operation answers its neutral value (0, null, an empty buffer or an
// empty rectangle).
#include "common/containers/CRefCountBase.h"
#include "imagesource/components/IImage.h"

#include <memory>

class CImageWrapper final : public IImage, public CRefCountBase {
public:
    // The effect that `ApplyStainedGlassEffect` runs with its default
    // settings; the effects library installs it. Without one the page stays
    // as it is.
    using PageEffect = CDIBPtr (*)(const CDIBPtr& page);
    static void SetStainedGlassEffect(PageEffect effect);

    explicit CImageWrapper(std::shared_ptr<Image> image);

    // One more holder; each holder calls Release once.
    void AddRef() { AddReference(); }

    void Release() override;
    std::int32_t IsHighBitDepth(std::int32_t page) override;
    std::int32_t HasImageFlag2() override;
    std::int32_t HasPageDecodeFlag40(std::int32_t page) override;
    std::int32_t HasPageDecodeFlag80(std::int32_t page) override;
    std::int32_t HasPageDecodeFlag100(std::int32_t page) override;
    std::int32_t GetPageResult(std::int32_t page) override;
    std::int32_t MakePageImageFromPreview(std::int32_t page) override;
    std::int32_t HasComment() override;
    std::int32_t HasExif() override;
    std::int32_t HasIptc() override;
    std::int32_t HasMediaMetadata() override;
    std::int32_t HasAudio() override;
    std::int32_t HasIccProfile() override;
    std::int32_t HasImageMetadata(const GUID& kind) override;
    std::int32_t HasPageMetadata(const GUID& kind) override;
    std::int32_t HasDecodeExtras() override;
    std::int32_t HasSource() override;
    std::int32_t ArePagesCounted() override;
    std::int32_t HasImageFlag1() override;
    std::uint32_t GetCreationFlags() override;
    std::int32_t CanDecodeInSteps() override;
    std::int32_t IsPageDecoded(std::int32_t page) override;
    std::int32_t IsPageSizeCurrent(std::int32_t page) override;
    const wchar_t* GetPath() override;
    void GetFormatName(wchar_t* buffer) override;
    std::uint32_t GetFormatCode() override;
    void GetColorDepthText(HINSTANCE module, wchar_t* buffer) override;
    std::int32_t GetPageBitsPerPixel(std::int32_t page) override;
    std::int32_t GetPageWidth(std::int32_t page) override;
    std::int32_t GetPageHeight(std::int32_t page) override;
    std::int32_t IsPageGrey(std::int32_t page) override;
    std::int32_t GetPageDecodedWidth(std::int32_t page) override;
    std::int32_t GetPageDecodedHeight(std::int32_t page) override;
    std::int32_t GetPageDecodedBitsPerPixel(std::int32_t page) override;
    void* GetPageBitmap(std::int32_t page) override;
    void* GetPageMask(std::int32_t page) override;
    double GetPageScale(std::int32_t page) override;
    double GetPageScaleX(std::int32_t page) override;
    double GetPageScaleY(std::int32_t page) override;
    std::uint32_t GetImageFlags() override;
    std::uint32_t GetPageFlags(std::int32_t page) override;
    void GetPagePreviewDIB(CDIBPtr& out, std::int32_t page) override;
    std::int32_t SaveAudio(const wchar_t* path) override;
    std::int32_t SaveColorProfile(const wchar_t* path) override;
    const wchar_t* GetDevelopSettings() override;
    const wchar_t* GetDecodeExtrasText() override;
    std::int32_t GetDecodeExtrasValues(float values[4]) override;
    std::int32_t GetPageRotation() override;
    std::int32_t GetCurrentPage() override;
    std::int32_t GetPageCount() override;
    std::int32_t ReplacePageDIB(CDIBPtr buffer, const std::int32_t* pageSize) override;
    void SetPath(const wchar_t* path) override;
    void* TakePageBitmap(std::int32_t page) override;
    void* TakePageMask(std::int32_t page) override;
    std::int32_t DecodeWithRequest(const ImageDecodeRequest* request) override;
    std::int32_t DecodeStep(std::int32_t lines, std::int32_t* count, RECT* rects) override;
    std::int32_t EndDecode(std::int32_t notComplete) override;
    std::int32_t GetProgress() override;
    std::int32_t IsDecoding() override;
    std::int32_t IsComplete() override;
    std::uint32_t GetDecodeTime() override;
    RECT GetDecodedRect() override;
    std::int32_t RotatePage(std::int32_t angle) override;
    std::int32_t CountPages() override;
    std::int32_t SetCurrentPage(std::int32_t page) override;
    std::int32_t EnsureOpen() override;
    std::int32_t Decode(const ImageDecodeRequest* request) override;
    void Reset(std::int32_t forgetFormat) override;
    void FreePage() override;
    void SetDevelopSettings(const wchar_t* text, std::int32_t length) override;
    void ApplyStainedGlassEffect() override;
    void GetSharedImage(std::shared_ptr<Image>& out) override;
    void GetPageDIB(CDIBPtr& out, std::int32_t page) override;
    std::int32_t SaveAsJPEG(const wchar_t* path) override;

private:
    ~CImageWrapper() override;
    // The image after opening it when it was made unopened; null without one.
    Image* Opened();

    std::shared_ptr<Image> image_;
};

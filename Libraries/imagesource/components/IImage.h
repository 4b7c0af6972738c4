#pragma once
// An opened image as components see it. Components are built with the
// program's compiler against this class, so the order of its operations is
// fixed: new operations go at the end, before the destructor.
//
// A page argument is a page index; a negative index means the current page.
// Boolean results are 0 or 1. Operations that need the decoder open the
// image first when it was made unopened.
#include "imaging/buffer/DIBPtr.h"
#include "platform/Guid.h"
#include "platform/GeometryRecords.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <memory>

class Image;
struct ImageDecodeRequest;

class IImage {
public:
    // Drops the caller's reference; the last one destroys the object.
    virtual void Release() = 0;
    virtual std::int32_t IsHighBitDepth(std::int32_t page) = 0;
    virtual std::int32_t HasImageFlag2() = 0;
    virtual std::int32_t HasPageDecodeFlag40(std::int32_t page) = 0;
    virtual std::int32_t HasPageDecodeFlag80(std::int32_t page) = 0;
    virtual std::int32_t HasPageDecodeFlag100(std::int32_t page) = 0;
    virtual std::int32_t GetPageResult(std::int32_t page) = 0;
    virtual std::int32_t MakePageImageFromPreview(std::int32_t page) = 0;
    virtual std::int32_t HasComment() = 0;
    virtual std::int32_t HasExif() = 0;
    virtual std::int32_t HasIptc() = 0;
    virtual std::int32_t HasMediaMetadata() = 0;
    virtual std::int32_t HasAudio() = 0;
    virtual std::int32_t HasIccProfile() = 0;
    virtual std::int32_t HasImageMetadata(const GUID& kind) = 0;
    virtual std::int32_t HasPageMetadata(const GUID& kind) = 0;
    virtual std::int32_t HasDecodeExtras() = 0;
    virtual std::int32_t HasSource() = 0;
    virtual std::int32_t ArePagesCounted() = 0;
    virtual std::int32_t HasImageFlag1() = 0;
    virtual std::uint32_t GetCreationFlags() = 0;
    virtual std::int32_t CanDecodeInSteps() = 0;
    virtual std::int32_t IsPageDecoded(std::int32_t page) = 0;
    virtual std::int32_t IsPageSizeCurrent(std::int32_t page) = 0;
    virtual const wchar_t* GetPath() = 0;
    // `buffer` holds at least 80 characters.
    virtual void GetFormatName(wchar_t* buffer) = 0;
    virtual std::uint32_t GetFormatCode() = 0;
    // `buffer` holds at least 80 characters.
    virtual void GetColorDepthText(HINSTANCE module, wchar_t* buffer) = 0;
    virtual std::int32_t GetPageBitsPerPixel(std::int32_t page) = 0;
    virtual std::int32_t GetPageWidth(std::int32_t page) = 0;
    virtual std::int32_t GetPageHeight(std::int32_t page) = 0;
    virtual std::int32_t IsPageGrey(std::int32_t page) = 0;
    virtual std::int32_t GetPageDecodedWidth(std::int32_t page) = 0;
    virtual std::int32_t GetPageDecodedHeight(std::int32_t page) = 0;
    virtual std::int32_t GetPageDecodedBitsPerPixel(std::int32_t page) = 0;
    virtual void* GetPageBitmap(std::int32_t page) = 0;
    virtual void* GetPageMask(std::int32_t page) = 0;
    virtual double GetPageScale(std::int32_t page) = 0;
    virtual double GetPageScaleX(std::int32_t page) = 0;
    virtual double GetPageScaleY(std::int32_t page) = 0;
    virtual std::uint32_t GetImageFlags() = 0;
    virtual std::uint32_t GetPageFlags(std::int32_t page) = 0;
    virtual void GetPagePreviewDIB(CDIBPtr& out, std::int32_t page) = 0;
    virtual std::int32_t SaveAudio(const wchar_t* path) = 0;
    virtual std::int32_t SaveColorProfile(const wchar_t* path) = 0;
    virtual const wchar_t* GetDevelopSettings() = 0;
    virtual const wchar_t* GetDecodeExtrasText() = 0;
    virtual std::int32_t GetDecodeExtrasValues(float values[4]) = 0;
    virtual std::int32_t GetPageRotation() = 0;
    virtual std::int32_t GetCurrentPage() = 0;
    virtual std::int32_t GetPageCount() = 0;
    virtual std::int32_t ReplacePageDIB(CDIBPtr buffer, const std::int32_t* pageSize) = 0;
    virtual void SetPath(const wchar_t* path) = 0;
    virtual void* TakePageBitmap(std::int32_t page) = 0;
    virtual void* TakePageMask(std::int32_t page) = 0;
    virtual std::int32_t DecodeWithRequest(const ImageDecodeRequest* request) = 0;
    virtual std::int32_t DecodeStep(std::int32_t lines, std::int32_t* count, RECT* rects) = 0;
    virtual std::int32_t EndDecode(std::int32_t notComplete) = 0;
    virtual std::int32_t GetProgress() = 0;
    virtual std::int32_t IsDecoding() = 0;
    virtual std::int32_t IsComplete() = 0;
    virtual std::uint32_t GetDecodeTime() = 0;
    virtual RECT GetDecodedRect() = 0;
    virtual std::int32_t RotatePage(std::int32_t angle) = 0;
    virtual std::int32_t CountPages() = 0;
    virtual std::int32_t SetCurrentPage(std::int32_t page) = 0;
    virtual std::int32_t EnsureOpen() = 0;
    virtual std::int32_t Decode(const ImageDecodeRequest* request) = 0;
    virtual void Reset(std::int32_t forgetFormat) = 0;
    virtual void FreePage() = 0;
    virtual void SetDevelopSettings(const wchar_t* text, std::int32_t length) = 0;
    virtual void ApplyStainedGlassEffect() = 0;
    virtual void GetSharedImage(std::shared_ptr<Image>& out) = 0;
    virtual void GetPageDIB(CDIBPtr& out, std::int32_t page) = 0;
    virtual std::int32_t SaveAsJPEG(const wchar_t* path) = 0;
    virtual ~IImage() = default;
};

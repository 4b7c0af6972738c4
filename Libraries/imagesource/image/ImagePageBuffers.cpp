// The image's page questions about decoded buffers, and the pages that a
// caller replaces or turns.
#include "imagesource/image/Image.h"

#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/buffer/PixelFormat.h"
#include "imaging/filters/geometry/RightAngleTurns.h"
#include "imaging/pixels/DirectConverters.h"
#include "plugins/host/ID_PlugIn.h"

#include <cstdlib>

namespace {

int AbsoluteHeight(const CDIBPtr& dib)
{
    return std::abs(static_cast<int>(dib->GetHeight()));
}

// The 24-bit form in which a deep buffer is shown.
CDIBPtr DisplayFormOfDeep(const CDIBPtr& deep)
{
    if (deep->GetPixelFormat() == PixelFormatGrey16)
        return ConvertGrey16ToRGB24(deep);
    return ConvertRGB64ToRGB24(deep);
}

}  // namespace

bool Image::IsPageSizeCurrent(int page) const
{
    const ImagePage* record = PageAt(page);
    if (!record)
        return false;
    const int width = record->decodedWidth ? record->decodedWidth : static_cast<int>(record->info.width);
    const int height = record->decodedHeight ? record->decodedHeight : static_cast<int>(record->info.height);
    if (width != static_cast<int>(record->info.width) || height != static_cast<int>(record->info.height))
        return false;
    const int index = page < 0 ? currentPage_ : page;
    return index != currentPage_ || (record->flags & kPageDecoded);
}

bool Image::IsPageAutoRotated(int page)
{
    const ImagePage* record = EnsuredPage(page);
    return record && record->autoRotated != 0;
}

int Image::GetPageRotation(int page) const
{
    const ImagePage* record = PageAt(page);
    return record && record->displayDib ? record->rotation : 0;
}

namespace {

// Decoded width and height over page width and height; a page turned by a
// quarter turn compares each decoded side with the other page side.
bool PageScales(const ImagePage* record, double& x, double& y)
{
    if (!record || record->info.width == 0 || record->info.height == 0)
        return false;
    const bool turned = record->rotation == 90 || record->rotation == 270;
    const int decodedWidth = record->decodedWidth ? record->decodedWidth : static_cast<int>(record->info.width);
    const int decodedHeight = record->decodedHeight ? record->decodedHeight : static_cast<int>(record->info.height);
    x = static_cast<double>(turned ? decodedHeight : decodedWidth) / record->info.width;
    y = static_cast<double>(turned ? decodedWidth : decodedHeight) / record->info.height;
    return true;
}

}  // namespace

double Image::GetPageScaleX(int page) const
{
    double x = 1.0;
    double y = 1.0;
    return PageScales(PageAt(page), x, y) ? x : 1.0;
}

double Image::GetPageScaleY(int page) const
{
    double x = 1.0;
    double y = 1.0;
    return PageScales(PageAt(page), x, y) ? y : 1.0;
}

double Image::GetPageScale(int page) const
{
    return (GetPageScaleX(page) + GetPageScaleY(page)) / 2.0;
}

void* Image::GetPageMetafile(int page) const
{
    const ImagePage* record = PageAt(page);
    return record ? record->metafile : nullptr;
}

void* Image::GetPagePalette(int page) const
{
    const ImagePage* record = PageAt(page);
    return record ? record->palette : nullptr;
}

void* Image::DetachPageMetafile(int page)
{
    ImagePage* record = PageAt(page);
    if (!record || !(record->flags & kPageOwnsMetafile))
        return nullptr;
    record->flags &= ~static_cast<std::uint32_t>(kPageOwnsMetafile);
    return record->metafile;
}

void* Image::DetachPagePalette(int page)
{
    ImagePage* record = PageAt(page);
    if (!record || !(record->flags & kPageOwnsPalette))
        return nullptr;
    record->flags &= ~static_cast<std::uint32_t>(kPageOwnsPalette);
    return record->palette;
}

bool Image::EnsureDisplayDIB(int page)
{
    ImagePage* record = PageAt(page);
    if (!record || record->displayDib || !record->deepDib)
        return false;
    record->displayDib = DisplayFormOfDeep(record->deepDib);
    return static_cast<bool>(record->displayDib);
}

// A buffer that is not deep replaces the deep buffer too: a deep buffer left
// from before would otherwise be the page's best buffer and show the old
// picture.
bool Image::ReplacePageDIB(const CDIBPtr& buffer, const SIZE* pageSize)
{
    if (!buffer)
        return false;
    if (pages_.empty()) {
        pages_.push_back(std::make_unique<ImagePage>());
        currentPage_ = 0;
    }
    ImagePage* page = PageAt(-1);
    if (!page)
        return false;
    const int bits = buffer->GetBitCount();
    const bool sized = pageSize && pageSize->cx > 0 && pageSize->cy > 0;
    page->info.width = static_cast<std::uint32_t>(sized ? pageSize->cx : buffer->GetWidth());
    page->info.height = static_cast<std::uint32_t>(sized ? pageSize->cy : AbsoluteHeight(buffer));
    page->info.bitsPerSample = static_cast<std::uint32_t>(bits <= 8 ? bits : 8);
    page->info.samplesPerPixel = bits <= 8 ? 1u : 3u;
    page->decodedWidth = static_cast<std::int32_t>(buffer->GetWidth());
    page->decodedHeight = AbsoluteHeight(buffer);
    page->decodedBitsPerPixel = bits;
    page->FreeDecoded();
    page->flags = 0;
    page->rotation = 0;

    FreeImageKindList();
    info_.width = page->info.width;
    info_.height = page->info.height;
    info_.bitsPerSample = page->info.bitsPerSample;
    info_.samplesPerPixel = page->info.samplesPerPixel;
    info_.imageFlags = 0;
    info_.formatCode = kFormatReplaced;
    info_.pageCount = 1;
    currentPage_ = 0;
    pagesCounted_ = 1;

    if (buffer->IsDeepColor()) {
        page->deepDib = buffer;
        page->displayDib = DisplayFormOfDeep(buffer);
    } else {
        const std::shared_ptr<CDIBFactory> factory = CDIBFactory::GetInstance();
        page->displayDib = factory ? factory->CopyDIB(buffer) : CDIBPtr();
    }
    page->flags |= kPageDecoded;
    return true;
}

bool Image::RotatePage(int angle)
{
    ImagePage* page = PageAt(-1);
    const int turn = ReduceRightAngle(angle);
    if (!page || !page->displayDib || turn < 0)
        return false;
    const CDIBPtr& source = page->displayDib;
    const SIZE size = RotatedSize(source->GetWidth(), AbsoluteHeight(source), turn);
    const std::shared_ptr<CDIBFactory> factory = CDIBFactory::GetInstance();
    if (!factory)
        return false;
    CDIBPtr turned = factory->GetDIB(size.cx, size.cy, source->GetBitCount(), source->GetColorCount(),
                                     source->GetColorTable(), nullptr, source->GetPixelFormat() == PixelFormatGrey16, 0);
    if (!turned || !RotateImageByRightAngleInto(source, turned, turn, nullptr, nullptr, 0.0, 1.0))
        return false;
    page->displayDib = turned;
    if (turn != 180)
        std::swap(page->decodedWidth, page->decodedHeight);
    page->rotation = (page->rotation + angle + 360) % 360;
    return true;
}

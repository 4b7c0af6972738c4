#include "imagesource/image/PageDecoder.h"

#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/buffer/PixelFormat.h"
#include "imagesource/image/PageBufferSteps.h"
#include "imaging/alpha/AlphaOperations.h"
#include "imaging/pixels/DirectConverters.h"
#include "plugins/host/ID_PlugIn.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

PageDecoder::PageDecoder(ID_PlugIn* decoder, void* handle) : decoder_(decoder), handle_(handle) {}

PageDecoder::~PageDecoder()
{
    Release();
}

void PageDecoder::Release()
{
    if (decoderSteps_ && decoder_ && handle_)
        decoder_->PageDecodeStop(handle_);
    decoderSteps_ = false;
    source_ = CDIBPtr();
    start_ = IDP_DecodeStart{};
    cursor_ = 0;
    progress_ = 0;
    overall_ = 0;
    shrinking_ = false;
    gammaRows_ = false;
    passCount_ = 1;
    pass_ = 1;
    optimal_ = CDIBPtr();
    mappedRows_ = 0;
    decoded_rect_ = RECT{};
    output_ = CDIBPtr();
    deep_ = CDIBPtr();
    decoded_ = IDP_DecodedPage{};
}

IDP_DecodeParams PageDecoder::MakeParams(bool whole) const
{
    IDP_DecodeParams params{};
    if (whole) {
        if (request_.decoderScaled)
            params.requestFlags |= 0x02;
        if (request_.flags & kRequestAlpha)
            params.requestFlags |= 0x04;
        if (request_.decoderFlag8)
            params.requestFlags |= 0x08;
    }
    params.page = request_.page;
    const bool decoderSize = request_.decoderWidth > 0 && request_.decoderHeight > 0;
    params.wantedWidth = static_cast<std::uint32_t>(decoderSize ? request_.decoderWidth : request_.outputWidth);
    params.wantedHeight = static_cast<std::uint32_t>(decoderSize ? request_.decoderHeight : request_.outputHeight);
    params.decodeMode = request_.decodeMode;
    params.progress = request_.progress;
    params.userValue = request_.progressContext;
    params.developSettings = request_.developSettings.empty() ? nullptr : request_.developSettings.c_str();
    return params;
}

int PageDecoder::ReadPageInfo(IDP_PageInfo& info) const
{
    info = IDP_PageInfo{};
    return decoder_->GetPageInfo(handle_, request_.page, &info);
}

// The host's own steps after the decoder: smaller, shallower, gamma. A page
// the decoder scaled itself, or whose develop settings fix its size, stays.
int PageDecoder::FitToRequest(CDIBPtr& buffer, LONG maxWidth, LONG maxHeight)
{
    if (buffer->GetBitCount() == 64 && !request_.decoderScaled)
        buffer = ConvertRGB64ToRGB24(buffer);
    if (!buffer)
        return -1;
    IDP_PageInfo info{};
    const int result = ReadPageInfo(info);
    if (result < 0)
        return result;
    if (request_.decoderScaled || request_.skipDevelop)
        return 0;
    LONG width = request_.outputWidth > 0 ? request_.outputWidth : buffer->GetWidth();
    LONG height = request_.outputHeight > 0 ? request_.outputHeight : std::abs(buffer->GetHeight());
    const LONG bufferHeight = std::abs(buffer->GetHeight());
    if (buffer->GetWidth() > width || bufferHeight > height) {
        if (!request_.exactSize && (request_.decodeMode == 0 || request_.decodeMode == 3)) {
            const SIZE kept = KeepAspectInside(buffer->GetWidth(), bufferHeight, maxWidth, maxHeight);
            width = kept.cx;
            height = kept.cy;
        }
        const PageResizeMethod method =
            ChooseResizeMethod(buffer, static_cast<LONG>(info.width), static_cast<LONG>(info.height), width, height,
                               (request_.flags & kRequestKeepPrecision) != 0);
        buffer = ResizePageBuffer(buffer, width, height, method);
        if (!buffer)
            return -1;
        request_.outputWidth = width;
        request_.outputHeight = height;
    }
    const bool grey = (request_.flags & kRequestGrey) != 0;
    int dither = request_.ditherMode;
    if (grey && dither == 3)
        dither = 2;
    // Only the reducer's depths are reductions; a deeper target keeps the
    // buffer (a 32-bit buffer keeps its alpha).
    const int bits = static_cast<int>(request_.bitsPerPixel);
    if ((bits == 8 || bits == 16) && (bits < buffer->GetBitCount() || grey) && !deferReduction_) {
        buffer = ReducePageBuffer(buffer, bits, dither, grey);
        if (!buffer)
            return -1;
    }
    if (request_.gamma != 1.0) {
        buffer = ApplyPageGamma(buffer, request_.gamma);
        if (!buffer)
            return -1;
    }
    return 0;
}

int PageDecoder::DecodeWholePage(const PageDecodeRequest& request, LONG maxWidth, LONG maxHeight)
{
    Release();
    request_ = request;
    if (!decoder_ || !handle_)
        return -1;
    const IDP_DecodeParams params = MakeParams(true);
    const std::int32_t result = decoder_->PageDecode(handle_, &params, &decoded_);
    if (result != 0 || !decoded_.packedDib) {
        if (decoded_.packedDib)
            GlobalFree(decoded_.packedDib);
        decoded_.packedDib = nullptr;
        return result == -11 ? -11 : -1;
    }
    // The host adopts the block; the plug-in host has already checked that
    // its header and rows fit it.
    const std::shared_ptr<CDIBFactory> factory = CDIBFactory::GetInstance();
    if (!factory) {
        GlobalFree(decoded_.packedDib);
        decoded_.packedDib = nullptr;
        return -1;
    }
    CDIBPtr dib = factory->CreateFromHGLOBAL(decoded_.packedDib, false);
    decoded_.packedDib = nullptr;
    if (!dib)
        return -1;
    if ((request_.flags & kRequestAlpha) && dib->HasAlpha() && (decoded_.resultFlags & 0x10))
        dib = UnpremultiplyAlpha(dib);
    if (!dib)
        return -1;
    const int fitted = FitToRequest(dib, maxWidth, maxHeight);
    if (fitted != 0)
        return fitted;
    const int format = dib->GetPixelFormat();
    if (format == PixelFormatRGB64 || format == PixelFormatGrey16)
        deep_ = dib;
    else
        output_ = dib;
    return 0;
}

int PageDecoder::IsAutoRotated() const
{
    return decoder_ && handle_ && decoder_->IsAutoRotated(handle_) == 0 ? 1 : 0;
}

namespace {

constexpr std::uint32_t kRowsTopDown = 0x01;
constexpr std::uint32_t kRowsBottomUp = 0x02;
constexpr std::uint32_t kColumnsLeftFirst = 0x04;
constexpr std::uint32_t kColumnsRightFirst = 0x08;
constexpr std::uint32_t kRowsAnyOrder = 0x10;
constexpr std::uint32_t kLineOrders = kRowsTopDown | kRowsBottomUp | kColumnsLeftFirst | kColumnsRightFirst | kRowsAnyOrder;
// A delivered picture the host will hold: at most 2^31 bytes.
constexpr std::uint64_t kLargestPicture = 0x80000000ull;

std::uint64_t RowBytes(std::uint32_t width, std::uint32_t bits)
{
    return ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
}

}  // namespace

// The decoder fills the start record; nothing in it is used before it has
// been checked.
bool PageDecoder::StartRecordIsSound() const
{
    const std::uint32_t bits = start_.bitsPerPixel;
    const bool knownBits = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    // Columns are written pixel by pixel, so their pixels must be whole bytes.
    const bool wholeBytes = bits % 8 == 0 || !DeliversColumns();
    return knownBits && wholeBytes && start_.width > 0 && start_.height > 0 && start_.paletteSize <= 256 &&
           RowBytes(start_.width, bits) * start_.height <= kLargestPicture && (start_.deliveryFlags & kLineOrders) != 0;
}

// Rows take precedence over columns, columns over rows in any order.
bool PageDecoder::DeliversColumns() const
{
    return !(start_.deliveryFlags & (kRowsTopDown | kRowsBottomUp)) &&
           (start_.deliveryFlags & (kColumnsLeftFirst | kColumnsRightFirst));
}

LONG PageDecoder::OutputWidth() const
{
    return static_cast<LONG>(DeliversColumns() ? start_.height : start_.width);
}

LONG PageDecoder::OutputHeight() const
{
    return static_cast<LONG>(DeliversColumns() ? start_.width : start_.height);
}

int PageDecoder::StartFromHost(LONG maxWidth, LONG maxHeight)
{
    const bool twoPasses = WantsOptimalPalette();
    deferReduction_ = twoPasses;
    const int result = DecodeWholePage(request_, maxWidth, maxHeight);
    deferReduction_ = false;
    CDIBPtr whole = output_ ? output_ : deep_;
    output_ = CDIBPtr();
    deep_ = CDIBPtr();
    if (result != 0)
        return result;
    if (twoPasses && whole && whole->GetBitCount() > 8) {
        optimal_ = ReducePageBuffer(whole, 8, 3, false);
        whole = ReducePageBuffer(whole, 8, 1, false);
        if (!optimal_ || !whole)
            return -1;
        passCount_ = 2;
    }
    // Rows are handed out at 8 bits per channel at most.
    if (whole && whole->GetPixelFormat() == PixelFormatGrey16)
        whole = ConvertGrey16ToGrey8(whole);
    if (!whole || whole->GetBitCount() > 32)
        return -1;
    source_ = whole;
    start_ = IDP_DecodeStart{};
    start_.deliveryFlags = kRowsBottomUp;
    if (decoded_.resultFlags & 0x02)
        start_.deliveryFlags |= 0x200;
    if (decoded_.resultFlags & 0x04)
        start_.deliveryFlags |= 0x400;
    if (decoded_.resultFlags & 0x08)
        start_.deliveryFlags |= 0x800;
    start_.width = static_cast<std::uint32_t>(whole->GetWidth());
    const LONG height = whole->GetHeight();
    start_.height = static_cast<std::uint32_t>(height < 0 ? -height : height);
    start_.bitsPerPixel = static_cast<std::uint32_t>(whole->GetBitCount());
    const int colours = whole->GetColorCount();
    start_.paletteSize = static_cast<std::uint32_t>(colours);
    if (colours > 0 && whole->GetColorTable())
        std::memcpy(start_.palette, whole->GetColorTable(), static_cast<std::size_t>(colours) * 4);
    cursor_ = 0;
    return 0;
}

bool PageDecoder::WantsOptimalPalette() const
{
    return request_.bitsPerPixel == 8 && request_.ditherMode == 3 && !(request_.flags & kRequestGrey);
}

int PageDecoder::GetProgress(bool allPages) const
{
    if (passCount_ == 2) {
        if (pass_ == 1)
            return progress_ / 2;
        const LONG height = output_ ? output_->GetHeight() : 0;
        return height > 0 ? 5000 + static_cast<int>(static_cast<std::int64_t>(mappedRows_) * 5000 / height) : 10000;
    }
    return allPages ? overall_ : progress_;
}

// Once, when the rows of the first pass are all in: the output takes the
// optimal palette (the entries it does not use black) and fills again.
void PageDecoder::FinishFirstPass()
{
    RGBQUAD* table = output_->GetColorTable();
    const RGBQUAD* optimal = optimal_->GetColorTable();
    const int entries = output_->GetColorCount();
    for (int i = 0; table && i < entries; ++i)
        table[i] = optimal && i < optimal_->GetColorCount() ? optimal[i] : RGBQUAD{};
    pass_ = 2;
    mappedRows_ = 0;
    decoded_rect_ = RECT{};
}

// Rows of the optimal picture replace the first pass's from the bottom up.
void PageDecoder::MapRowsToPalette(int lines, int* count, RECT* rects)
{
    const LONG height = output_->GetHeight();
    const LONG before = mappedRows_;
    const std::size_t bytes = std::min(output_->GetStride(), optimal_->GetStride());
    for (int i = 0; i < lines && mappedRows_ < height; ++i, ++mappedRows_)
        std::memcpy(output_->GetRow(mappedRows_), optimal_->GetRow(mappedRows_), bytes);
    if (mappedRows_ == before)
        return;
    const RECT changed{0, height - mappedRows_, output_->GetWidth(), height - before};
    if (rects && count)
        rects[(*count)++] = changed;
    UnionBand(changed);
}

// The decoder's rows are copied as they come; a page that must change size,
// depth or gamma on the way goes the host's way.
bool PageDecoder::NeedsHostSteps() const
{
    const bool larger = (request_.outputWidth > 0 && OutputWidth() > request_.outputWidth) ||
                        (request_.outputHeight > 0 && OutputHeight() > request_.outputHeight);
    const bool reduce = request_.bitsPerPixel < start_.bitsPerPixel || (request_.flags & kRequestGrey);
    return larger || reduce || request_.gamma != 1.0;
}

// Colour rows (24 and 32 bits) and grey rows (8 bits over the grey ramp)
// delivered top or bottom first, larger than the output, in the depth
// asked, shrink as they come; colour rows take gamma through the 8-bit
// table. Everything else goes the host's way.
bool PageDecoder::CanShrinkRows() const
{
    const std::uint32_t bits = start_.bitsPerPixel;
    const bool rows = (start_.deliveryFlags & (kRowsTopDown | kRowsBottomUp)) != 0;
    const bool smaller = request_.outputWidth > 0 && request_.outputHeight > 0 &&
                         request_.outputWidth <= OutputWidth() && request_.outputHeight <= OutputHeight();
    // Grey levels average like colours; other palette indices do not.
    bool greyRamp = bits == 8 && start_.paletteSize == 256 && request_.gamma == 1.0;
    for (std::uint32_t i = 0; greyRamp && i < 256; ++i)
        greyRamp = start_.palette[4 * i] == i && start_.palette[4 * i + 1] == i && start_.palette[4 * i + 2] == i;
    const bool colour = (bits == 24 || bits == 32) && start_.paletteSize == 0;
    return rows && smaller && (colour || greyRamp) && request_.bitsPerPixel >= bits &&
           !(request_.flags & kRequestKeepPrecision) && (!(request_.flags & kRequestGrey) || greyRamp);
}

// Each delivered row goes into the resampler in the order delivered; an
// output row it completes is written at the same end of the output.
int PageDecoder::WriteShrunkRows(const IDP_DecodeStep& step, RECT& changed)
{
    const std::uint64_t delivered = RowBytes(start_.width, start_.bitsPerPixel);
    const bool topFirst = (start_.deliveryFlags & kRowsTopDown) != 0;
    const LONG sourceHeight = static_cast<LONG>(start_.height);
    const LONG height = std::abs(output_->GetHeight());
    const std::size_t pixelBytes = start_.bitsPerPixel / 8;
    LONG first = height;
    LONG last = -1;
    for (std::int32_t line = 0; line < step.bottom - step.top; ++line) {
        // Rows must come one after another from the side they started at.
        const std::int32_t y = topFirst ? step.top + line : step.bottom - 1 - line;
        const LONG expected = topFirst ? static_cast<LONG>(cursor_) : sourceHeight - 1 - static_cast<LONG>(cursor_);
        if (y != expected)
            return -2;
        ++cursor_;
        if (!resampler_.AddRow(step.rows + static_cast<std::size_t>(y - step.top) * delivered))
            continue;
        const LONG rowDone = resampler_.RowsOut();
        const LONG pictureRow = topFirst ? rowDone : height - 1 - rowDone;
        BYTE* target = output_->GetRow(output_->GetHeight() < 0 ? pictureRow : height - 1 - pictureRow);
        if (!target)
            return -2;
        resampler_.TakeRow(target);
        if (gammaRows_) {
            const SIZE_T pixels = static_cast<SIZE_T>(output_->GetWidth());
            if (pixelBytes == 4)
                gamma_.ApplyToQuads(target, pixels);
            else
                gamma_.ApplyRGB24InPlace(target, pixels);
        }
        first = std::min(first, pictureRow);
        last = std::max(last, pictureRow);
    }
    if (last >= first)
        changed = RECT{0, first, output_->GetWidth(), last + 1};
    return 0;
}

// The steps reduce only to 16 or 8 bits per pixel, by the dither modes each
// depth offers.
int PageDecoder::CheckStepDepth(std::uint32_t deliveredBits) const
{
    const std::uint32_t bits = request_.bitsPerPixel;
    if (bits >= deliveredBits && !(request_.flags & kRequestGrey))
        return 0;
    int dither = request_.ditherMode;
    if ((request_.flags & kRequestGrey) && dither == 3)
        dither = 2;
    if (bits == 16)
        return dither == 0 || dither == 1 ? 0 : -3;
    if (bits == 8)
        return dither >= 0 && dither <= 3 ? 0 : -3;
    return -1;
}

int PageDecoder::Start(const PageDecodeRequest& request, LONG maxWidth, LONG maxHeight)
{
    Release();
    request_ = request;
    if (!decoder_ || !handle_)
        return -1;
    IDP_ImageInfo image{};
    std::int32_t result = decoder_->GetImageInfo(handle_, &image);
    if (result < 0)
        return result;
    if (image.imageFlags & IDP_IMAGE_WANTS_KINDS && image.kindList)
        GlobalFree(image.kindList);
    pageCount_ = image.pageCount > 0 ? image.pageCount : 1;
    IDP_PageInfo info{};
    result = ReadPageInfo(info);
    if (result < 0)
        return result;
    // Develop settings apply to a whole picture: such a page goes the host way.
    const bool develop = !request_.skipDevelop && !request_.developSettings.empty();
    if (!develop) {
        const IDP_DecodeParams params = MakeParams(false);
        decoderSteps_ = decoder_->PageDecodeStart(handle_, &params, &start_) == 0;
    }
    if (decoderSteps_) {
        result = StartRecordIsSound() ? CheckStepDepth(start_.bitsPerPixel) : -1;
        if (result != 0)
            return result;
        if (NeedsHostSteps() && !CanShrinkRows()) {
            decoder_->PageDecodeStop(handle_);
            decoderSteps_ = false;
        }
    }
    if (!decoderSteps_) {
        result = StartFromHost(maxWidth, maxHeight);
        if (result != 0)
            return result;
    }
    if (!StartRecordIsSound())
        return -1;
    // The job's progress starts where the pages before this one ended.
    overall_ = static_cast<int>(std::min<std::uint64_t>(10000, std::uint64_t{request_.page} * 10000 / pageCount_));
    const std::shared_ptr<CDIBFactory> factory = CDIBFactory::GetInstance();
    if (!factory)
        return -1;
    const int colours = static_cast<int>(start_.paletteSize);
    LONG width = OutputWidth();
    LONG height = OutputHeight();
    if (decoderSteps_ && NeedsHostSteps()) {
        width = request_.outputWidth;
        height = request_.outputHeight;
        shrinking_ = resampler_.Init(OutputWidth(), OutputHeight(), width, height,
                                     static_cast<int>(start_.bitsPerPixel / 8));
        if (!shrinking_)
            return -1;
        gammaRows_ = request_.gamma != 1.0;
        if (gammaRows_)
            gamma_.Build(request_.gamma);
    }
    output_ = factory->GetDIB(width, height, static_cast<int>(start_.bitsPerPixel), colours,
                              colours ? reinterpret_cast<const RGBQUAD*>(start_.palette) : nullptr, nullptr, false, 0);
    return output_ ? 0 : -1;
}

int PageDecoder::NextStep(IDP_DecodeStep& step)
{
    step = IDP_DecodeStep{};
    if (decoderSteps_)
        return decoder_->PageDecodeStep(handle_, &step);
    const std::uint32_t h = start_.height;
    if (cursor_ >= h)
        return -2;
    // Memory row `cursor_` of a bottom-up whole page is picture row h - 1 - cursor_.
    const LONG memoryRow = source_->GetHeight() < 0 ? static_cast<LONG>(h - 1 - cursor_) : static_cast<LONG>(cursor_);
    step.left = 0;
    step.top = static_cast<std::int32_t>(h - cursor_ - 1);
    step.right = static_cast<std::int32_t>(start_.width);
    step.bottom = static_cast<std::int32_t>(h - cursor_);
    step.rows = source_->GetRow(memoryRow);
    ++cursor_;
    step.done = cursor_;
    step.total = h;
    step.done2 = request_.page * 1000 + cursor_ * 1000 / h;
    step.total2 = pageCount_ * 1000;
    return 0;
}

// Writes the delivered lines into the output and gives the part of the
// output they changed.
int PageDecoder::WriteBand(const IDP_DecodeStep& step, RECT& changed)
{
    changed = RECT{};
    if (step.right <= step.left || step.bottom <= step.top)
        return 0;
    if (step.left < 0 || step.top < 0 || static_cast<std::uint32_t>(step.right) > start_.width ||
        static_cast<std::uint32_t>(step.bottom) > start_.height || !step.rows)
        return -2;
    if (shrinking_)
        return WriteShrunkRows(step, changed);
    if (DeliversColumns())
        return WriteColumns(step, changed);
    const std::uint64_t delivered = RowBytes(start_.width, start_.bitsPerPixel);
    const std::size_t bytes = static_cast<std::size_t>(std::min<std::uint64_t>(delivered, output_->GetStride()));
    const LONG height = static_cast<LONG>(start_.height);
    for (std::int32_t y = step.top; y < step.bottom; ++y) {
        const LONG memoryRow = output_->GetHeight() < 0 ? y : height - 1 - y;
        BYTE* target = output_->GetRow(memoryRow);
        if (!target)
            return -2;
        std::memcpy(target, step.rows + static_cast<std::size_t>(y - step.top) * delivered, bytes);
    }
    changed = RECT{0, step.top, OutputWidth(), step.bottom};
    return 0;
}

// Delivered line i is output column i (left first) or width - 1 - i (right
// first); its pixels run from the output's top row down.
int PageDecoder::WriteColumns(const IDP_DecodeStep& step, RECT& changed)
{
    const std::uint64_t delivered = RowBytes(start_.width, start_.bitsPerPixel);
    const std::size_t pixelBytes = start_.bitsPerPixel / 8;
    const LONG width = OutputWidth();
    const LONG height = OutputHeight();
    const bool leftFirst = (start_.deliveryFlags & kColumnsLeftFirst) != 0;
    LONG first = width;
    LONG last = -1;
    for (std::int32_t line = step.top; line < step.bottom; ++line) {
        const LONG x = leftFirst ? line : width - 1 - line;
        const std::uint8_t* pixels = step.rows + static_cast<std::size_t>(line - step.top) * delivered;
        for (LONG y = 0; y < height; ++y) {
            BYTE* target = output_->GetRow(output_->GetHeight() < 0 ? y : height - 1 - y);
            if (!target)
                return -2;
            std::memcpy(target + static_cast<std::size_t>(x) * pixelBytes, pixels + static_cast<std::size_t>(y) * pixelBytes,
                        pixelBytes);
        }
        first = std::min(first, x);
        last = std::max(last, x);
    }
    changed = RECT{first, 0, last + 1, height};
    return 0;
}

int PageDecoder::Step(int lines, int* count, RECT* rects)
{
    if (count)
        *count = 0;
    if (!output_)
        return -2;
    if (passCount_ == 2 && pass_ == 1 && progress_ >= 10000)
        FinishFirstPass();
    if (pass_ == 2) {
        MapRowsToPalette(lines, count, rects);
        return 0;
    }
    for (int i = 0; i < lines && progress_ < 10000; ++i) {
        IDP_DecodeStep step{};
        int result = NextStep(step);
        if (result == 0 && (step.total == 0 || step.done > step.total))
            result = -2;
        RECT changed{};
        if (result == 0)
            result = WriteBand(step, changed);
        if (result != 0)
            return result;
        progress_ = static_cast<int>(static_cast<std::uint64_t>(step.done) * 10000 / step.total);
        overall_ = step.total2 > 0 && step.done2 <= step.total2
                       ? static_cast<int>(static_cast<std::uint64_t>(step.done2) * 10000 / step.total2)
                       : progress_;
        if (changed.right > changed.left && changed.bottom > changed.top) {
            if (rects && count)
                rects[(*count)++] = changed;
            UnionBand(changed);
        }
    }
    return 0;
}

void PageDecoder::UnionBand(const RECT& band)
{
    if (decoded_rect_.right <= decoded_rect_.left) {
        decoded_rect_ = band;
        return;
    }
    decoded_rect_.left = std::min(decoded_rect_.left, band.left);
    decoded_rect_.top = std::min(decoded_rect_.top, band.top);
    decoded_rect_.right = std::max(decoded_rect_.right, band.right);
    decoded_rect_.bottom = std::max(decoded_rect_.bottom, band.bottom);
}

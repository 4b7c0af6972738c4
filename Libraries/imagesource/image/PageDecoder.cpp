#include "imagesource/image/PageDecoder.h"

#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/buffer/PixelFormat.h"
#include "plugins/host/ID_PlugIn.h"

#include <algorithm>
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
    decoded_rect_ = RECT{};
    output_ = CDIBPtr();
    deep_ = CDIBPtr();
    decoded_ = IDP_DecodedPage{};
}

int PageDecoder::DecodeWholePage(std::uint32_t page, const wchar_t* developSettings)
{
    Release();
    if (!decoder_ || !handle_)
        return -1;
    IDP_DecodeParams params{};
    params.page = page;
    params.developSettings = developSettings;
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
    return knownBits && start_.width > 0 && start_.height > 0 && start_.paletteSize <= 256 &&
           RowBytes(start_.width, bits) * start_.height <= kLargestPicture &&
           (start_.deliveryFlags & (kRowsTopDown | kRowsBottomUp)) != 0;
}

int PageDecoder::StartFromHost(std::uint32_t page, const wchar_t* developSettings)
{
    const int result = DecodeWholePage(page, developSettings);
    const CDIBPtr whole = output_ ? output_ : deep_;
    output_ = CDIBPtr();
    deep_ = CDIBPtr();
    if (result != 0)
        return result;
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

int PageDecoder::Start(std::uint32_t page, const wchar_t* developSettings)
{
    Release();
    if (!decoder_ || !handle_)
        return -1;
    IDP_DecodeParams params{};
    params.page = page;
    // Develop settings apply to a whole picture: such a page goes the host way.
    if (!developSettings || !*developSettings)
        decoderSteps_ = decoder_->PageDecodeStart(handle_, &params, &start_) == 0;
    if (!decoderSteps_) {
        const int result = StartFromHost(page, developSettings);
        if (result != 0)
            return result;
    }
    if (!StartRecordIsSound())
        return -1;
    const std::shared_ptr<CDIBFactory> factory = CDIBFactory::GetInstance();
    if (!factory)
        return -1;
    const int colours = static_cast<int>(start_.paletteSize);
    output_ = factory->GetDIB(static_cast<LONG>(start_.width), static_cast<LONG>(start_.height),
                              static_cast<int>(start_.bitsPerPixel), colours,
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
    return 0;
}

int PageDecoder::WriteBand(const IDP_DecodeStep& step)
{
    if (step.right <= step.left || step.bottom <= step.top)
        return 0;
    if (step.left < 0 || step.top < 0 || static_cast<std::uint32_t>(step.right) > start_.width ||
        static_cast<std::uint32_t>(step.bottom) > start_.height || !step.rows)
        return -2;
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
    return 0;
}

int PageDecoder::Step(int lines, int* count, RECT* rects)
{
    if (count)
        *count = 0;
    if (!output_)
        return -2;
    for (int i = 0; i < lines && progress_ < 10000; ++i) {
        IDP_DecodeStep step{};
        int result = NextStep(step);
        if (result == 0 && (step.total == 0 || step.done > step.total))
            result = -2;
        if (result == 0)
            result = WriteBand(step);
        if (result != 0)
            return result;
        progress_ = static_cast<int>(static_cast<std::uint64_t>(step.done) * 10000 / step.total);
        if (step.right > step.left && step.bottom > step.top) {
            const RECT band{step.left, step.top, step.right, step.bottom};
            if (rects && count)
                rects[(*count)++] = band;
            UnionBand(band);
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

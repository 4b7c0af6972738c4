#include "imaging/filters/resample/RowReducer.h"

#include "imaging/pixels/RowExpansion.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kUnit = 4096;
constexpr int kHalfUnit = 2048;

// The share of one output pixel that one source pixel carries, in 1/4096,
// rounded to the nearest.
int StepOf(LONG target, LONG source)
{
    return static_cast<int>((static_cast<long long>(target) * kUnit + source / 2) / source);
}

int FiveBitsTo255(int field) { return (field * 255 + 16) / 31; }

int PaletteIndex(const BYTE* row, LONG x, int bits)
{
    switch (bits) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    default: return row[x];
    }
}

} // namespace

int CRowReducer::Init(SIZE sourceSize, SIZE targetSize, int bitCount, bool grey, const RGBQUAD* palette,
                      bool sharpen)
{
    ready_ = false;
    const bool sizesOk = sourceSize.cx > 0 && sourceSize.cy > 0 && targetSize.cx > 0 && targetSize.cy > 0 &&
                         targetSize.cx <= sourceSize.cx && targetSize.cy <= sourceSize.cy;
    const bool formatOk = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24;
    if (!sizesOk || !formatOk || (bitCount <= 8 && !palette))
        return -1;
    sourceWidth_ = sourceSize.cx;
    sourceHeight_ = sourceSize.cy;
    targetWidth_ = targetSize.cx;
    targetHeight_ = targetSize.cy;
    bitCount_ = bitCount;
    grey_ = grey && bitCount <= 8;
    sharpen_ = sharpen;
    std::fill(std::begin(palette_), std::end(palette_), RGBQUAD{});
    if (bitCount <= 8)
        std::copy(palette, palette + (1 << bitCount), palette_);
    Allocate();
    ready_ = true;
    return 0;
}

void CRowReducer::Allocate()
{
    channels_ = grey_ ? 1 : 3;
    horizontalStep_ = StepOf(targetWidth_, sourceWidth_);
    verticalStep_ = StepOf(targetHeight_, sourceHeight_);
    targetStride_ = (static_cast<SIZE_T>(targetWidth_) * channels_ + 3) & ~SIZE_T{3};
    const SIZE_T sourceSamples = static_cast<SIZE_T>(sourceWidth_) * channels_;
    accumulators_.assign(sourceSamples, 0);
    converted_.assign(4 * static_cast<SIZE_T>(sourceWidth_), 0);
    reduced_.assign(4 * static_cast<SIZE_T>(sourceWidth_), 0);
    ringInput_.assign(3 * static_cast<SIZE_T>(targetWidth_) + 3, 0);
    need_ = kHalfUnit;
    have_ = verticalStep_;
    rowsWritten_ = 0;
    if (sharpen_)
        ring_.Init(targetWidth_, targetHeight_, GetTargetBitCount());
}

void CRowReducer::ChannelValues(const BYTE* source)
{
    BYTE* out = converted_.data();
    const SIZE_T count = static_cast<SIZE_T>(sourceWidth_);
    if (grey_) {
        for (LONG x = 0; x < sourceWidth_; ++x)
            out[x] = palette_[PaletteIndex(source, x, bitCount_)].rgbGreen;
        return;
    }
    switch (bitCount_) {
    case 1: Expand1BitPaletteTo24(source, out, count, palette_); return;
    case 4: Expand4BitPaletteTo24(source, out, count, palette_); return;
    case 8: Expand8BitPaletteTo24(source, out, count, palette_); return;
    case 16:
        for (SIZE_T x = 0; x < count; ++x) {
            WORD v;
            std::memcpy(&v, source + 2 * x, 2);
            out[3 * x] = static_cast<BYTE>(FiveBitsTo255(v & 0x1F));
            out[3 * x + 1] = static_cast<BYTE>(FiveBitsTo255((v >> 5) & 0x1F));
            out[3 * x + 2] = static_cast<BYTE>(FiveBitsTo255((v >> 10) & 0x1F));
        }
        return;
    default: std::memcpy(out, source, 3 * count); return;
    }
}

int CRowReducer::PushRow(const BYTE* source, BYTE* target)
{
    if (!ready_)
        return 0;
    if (rowsWritten_ >= targetHeight_)
        return sharpen_ ? ring_.Push(ringInput_.data(), target) : 0;
    ChannelValues(source);
    int result = 0;
    if (have_ >= need_) {
        EmitRow();
        BYTE* destination = sharpen_ ? ringInput_.data() : target;
        ReduceRow(reduced_.data(), destination);
        have_ -= need_;
        need_ += kUnit;
        result = sharpen_ ? ring_.Push(ringInput_.data(), target) : 1;
    }
    AccumulateRow();
    need_ -= verticalStep_;
    have_ = verticalStep_;
    return result;
}

void CRowReducer::EmitRow()
{
    // The first row holds half a box (2048 units), every later row a whole
    // one with 2048 added for rounding.
    const int shift = rowsWritten_ == 0 ? 11 : 12;
    for (SIZE_T i = 0; i < accumulators_.size(); ++i) {
        reduced_[i] = static_cast<BYTE>(std::min((converted_[i] * need_ + accumulators_[i]) >> shift, 255));
        accumulators_[i] = kHalfUnit;
    }
    ++rowsWritten_;
}

void CRowReducer::AccumulateRow()
{
    for (SIZE_T i = 0; i < accumulators_.size(); ++i)
        accumulators_[i] += converted_[i] * have_;
}

void CRowReducer::ReduceRow(const BYTE* row, BYTE* target) const
{
    if (grey_)
        ReduceRow8(row, target);
    else
        ReduceRow24(row, target);
}

void CRowReducer::ConvertRow(const BYTE* source, BYTE* target)
{
    if (!ready_)
        return;
    if (bitCount_ != 16) {
        ChannelValues(source);
        ReduceRow(converted_.data(), target);
        return;
    }
    // A plain row widens 5-5-5 fields by a shift, not by scaling them to 255
    // as the vertical path does.
    const SIZE_T width = static_cast<SIZE_T>(sourceWidth_);
    std::vector<WORD> words(width);
    std::memcpy(words.data(), source, 2 * width);
    ExpandRgb555To24(words.data(), converted_.data(), width);
    ReduceRow24(converted_.data(), target);
}

void CRowReducer::ReduceRow24(const BYTE* row, BYTE* target) const
{
    if (targetWidth_ == sourceWidth_) {
        std::memcpy(target, row, std::min(targetStride_, 3 * static_cast<SIZE_T>(sourceWidth_) + 3));
        return;
    }
    int have = horizontalStep_, need = kHalfUnit;
    int sums[3] = {0, 0, 0};
    LONG out = 0;
    for (LONG x = 0; x < sourceWidth_ && out < targetWidth_; ++x) {
        const BYTE* pixel = row + 3 * static_cast<SIZE_T>(x);
        if (have >= need) {
            const int shift = out == 0 ? 11 : 12;
            for (int c = 0; c < 3; ++c) {
                target[3 * out + c] = static_cast<BYTE>(std::min((sums[c] + need * pixel[c]) >> shift, 255));
                sums[c] = kHalfUnit;
            }
            have -= need;
            need += kUnit;
            ++out;
        }
        for (int c = 0; c < 3; ++c)
            sums[c] += have * pixel[c];
        need -= horizontalStep_;
        have = horizontalStep_;
    }
}

void CRowReducer::ReduceRow8(const BYTE* row, BYTE* target) const
{
    if (targetWidth_ == sourceWidth_) {
        std::memcpy(target, row, std::min(targetStride_, static_cast<SIZE_T>(sourceWidth_) + 3));
        return;
    }
    int have = horizontalStep_, need = kHalfUnit, sum = 0;
    LONG out = 0;
    for (LONG x = 0; x < sourceWidth_ && out < targetWidth_; ++x) {
        if (have >= need) {
            const int shift = out == 0 ? 11 : 12;
            target[out] = static_cast<BYTE>(std::min((sum + need * row[x]) >> shift, 255));
            ++out;
            sum = kHalfUnit;
            have -= need;
            need += kUnit;
        }
        sum += have * row[x];
        need -= horizontalStep_;
        have = horizontalStep_;
    }
}

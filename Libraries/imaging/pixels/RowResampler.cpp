#include "imaging/pixels/RowResampler.h"

#include <algorithm>

namespace {

// First source index that output index `i` of `outSize` covers.
LONG SpanStart(LONG i, LONG inSize, LONG outSize)
{
    return static_cast<LONG>(static_cast<std::int64_t>(i) * inSize / outSize);
}

}  // namespace

bool RowResampler::Init(LONG sourceWidth, LONG sourceHeight, LONG width, LONG height, int bytesPerPixel)
{
    if (sourceWidth <= 0 || sourceHeight <= 0 || width <= 0 || height <= 0 || width > sourceWidth ||
        height > sourceHeight || (bytesPerPixel != 1 && bytesPerPixel != 3 && bytesPerPixel != 4))
        return false;
    sourceWidth_ = sourceWidth;
    sourceHeight_ = sourceHeight;
    width_ = width;
    height_ = height;
    bytes_ = bytesPerPixel;
    columnStart_.resize(static_cast<std::size_t>(width) + 1);
    for (LONG x = 0; x <= width; ++x)
        columnStart_[static_cast<std::size_t>(x)] = SpanStart(x, sourceWidth, width);
    sums_.assign(static_cast<std::size_t>(width) * bytesPerPixel, 0);
    rowsIn_ = 0;
    rowsInThisRow_ = 0;
    rowsOut_ = 0;
    ready_ = false;
    return true;
}

bool RowResampler::AddRow(const BYTE* row)
{
    if (!row || ready_ || rowsIn_ >= sourceHeight_ || rowsOut_ >= height_)
        return false;
    for (LONG x = 0; x < width_; ++x) {
        std::uint32_t* sum = &sums_[static_cast<std::size_t>(x) * bytes_];
        for (LONG s = columnStart_[static_cast<std::size_t>(x)]; s < columnStart_[static_cast<std::size_t>(x) + 1]; ++s)
            for (int c = 0; c < bytes_; ++c)
                sum[c] += row[static_cast<std::size_t>(s) * bytes_ + c];
    }
    ++rowsIn_;
    ++rowsInThisRow_;
    // The output row is complete once every source row that falls on it is in.
    if (rowsIn_ < SpanStart(rowsOut_ + 1, sourceHeight_, height_))
        return false;
    ready_ = true;
    return true;
}

void RowResampler::TakeRow(BYTE* out)
{
    if (!ready_ || !out)
        return;
    for (LONG x = 0; x < width_; ++x) {
        const std::uint32_t count = static_cast<std::uint32_t>(
            (columnStart_[static_cast<std::size_t>(x) + 1] - columnStart_[static_cast<std::size_t>(x)]) * rowsInThisRow_);
        const std::uint32_t* sum = &sums_[static_cast<std::size_t>(x) * bytes_];
        for (int c = 0; c < bytes_; ++c)
            out[static_cast<std::size_t>(x) * bytes_ + c] = static_cast<BYTE>((sum[c] + count / 2) / count);
    }
    ++rowsOut_;
    std::fill(sums_.begin(), sums_.end(), 0u);
    rowsInThisRow_ = 0;
    ready_ = false;
}

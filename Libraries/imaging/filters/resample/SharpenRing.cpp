#include "imaging/filters/resample/SharpenRing.h"

#include <cstring>

void CSharpenRing::Init(LONG width, LONG height, int bitCount)
{
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    bytesPerPixel_ = bitCount == 24 ? 3 : 1;
    rowBytes_ = (static_cast<SIZE_T>(width_) * bytesPerPixel_ + 3) & ~SIZE_T{3};
    block_.assign(3 * rowBytes_, 0);
    previous_ = block_.data();
    current_ = previous_ + rowBytes_;
    next_ = current_ + rowBytes_;
    pushed_ = 0;
}

int CSharpenRing::Push(const BYTE* row, BYTE* output)
{
    if (width_ <= 2 || height_ <= 2) {
        std::memcpy(output, row, rowBytes_);
        return 1;
    }
    const LONG before = pushed_++;
    if (before < height_) {
        BYTE* oldPrevious = previous_;
        previous_ = current_;
        current_ = next_;
        next_ = oldPrevious;
        std::memcpy(next_, row, rowBytes_);
    }
    if (pushed_ == 1 || pushed_ > height_ + 1)
        return 0;
    if (pushed_ == 2)
        std::memcpy(output, current_, rowBytes_);
    else if (pushed_ <= height_)
        SharpenCurrent(output);
    else
        std::memcpy(output, next_, rowBytes_);
    return 1;
}

void CSharpenRing::SharpenCurrent(BYTE* output) const
{
    const int p = bytesPerPixel_;
    const SIZE_T rowBytes = static_cast<SIZE_T>(width_) * p;
    std::memcpy(output, current_, rowBytes_);
    for (SIZE_T i = p; i + p < rowBytes; ++i) {
        const int sides = current_[i - p] + current_[i + p] + previous_[i] + next_[i];
        const int corners = previous_[i - p] + previous_[i + p] + next_[i - p] + next_[i + p];
        const int s = 28 * current_[i] - 2 * sides - corners;
        output[i] = static_cast<BYTE>(s < 0 ? 0 : s <= 4080 ? (s + 7) >> 4 : 255);
    }
}

#include "imaging/quantise/UniformColorQuantizer.h"

#include "imaging/quantise/DitherMatrix.h"

#include <algorithm>
#include <cstring>

namespace {

int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

} // namespace

CUniformColorQuantizer::CUniformColorQuantizer(int colors, int mode, LONG width, int bitsPerPixel,
                                               const RGBQUAD* colorTable, int colorTableCount)
    : colors_(colors), mode_(mode), width_(std::max<LONG>(width, 0)), bits_(bitsPerPixel)
{
    if (colorTable)
        std::memcpy(sourceTable_, colorTable, sizeof(RGBQUAD) * static_cast<size_t>(std::clamp(colorTableCount, 0, 256)));
    if (colors_ >= 2 && colors_ <= 256) {
        ChooseLevels(colors_);
        if (total_ > 0)
            BuildTables();
    }
    if (mode_ == FloydSteinberg)
        errors_.assign((static_cast<size_t>(width_) + 2) * 3, 0);
}

void CUniformColorQuantizer::ChooseLevels(int colors)
{
    if (colors == 240) {
        levels_[0] = 5;
        levels_[1] = 8;
        levels_[2] = 6;
    } else {
        int k = 1;
        while ((k + 1) * (k + 1) * (k + 1) <= colors)
            ++k;
        if (k < 2)
            return;
        levels_[0] = levels_[1] = levels_[2] = k;
        for (int component : {1, 2, 0}) {
            int product = 1;
            for (int c = 0; c < 3; ++c)
                product *= c == component ? levels_[c] + 1 : levels_[c];
            if (product > colors)
                break;
            ++levels_[component];
        }
    }
    total_ = levels_[0] * levels_[1] * levels_[2];
    block_[2] = 1;
    block_[1] = levels_[2];
    block_[0] = levels_[1] * levels_[2];
}

void CUniformColorQuantizer::BuildTables()
{
    for (int c = 0; c < 3; ++c) {
        const int L = levels_[c];
        levelValue_[c].resize(static_cast<size_t>(L));
        for (int j = 0; j < L; ++j)
            levelValue_[c][static_cast<size_t>(j)] = static_cast<BYTE>(((L - 1) / 2 + 255 * j) / (L - 1));
        std::vector<int>& table = indexTable_[c];
        table.assign(766, 0);
        int j = 0;
        for (int v = 0; v < 256; ++v) {
            while (((2 * j + 1) * 255 + (L - 1)) / (2 * (L - 1)) < v)
                ++j;
            table[static_cast<size_t>(255 + v)] = j * block_[c];
        }
        for (int v = 0; v < 255; ++v) {
            table[static_cast<size_t>(v)] = table[255];
            table[static_cast<size_t>(511 + v)] = table[510];
        }
    }
    if (mode_ == Ordered) {
        ordered_.assign(64 * 3 * 256, 0);
        for (int cell = 0; cell < 64; ++cell) {
            const int d = kBayerMatrix[cell / 8][cell % 8];
            for (int c = 0; c < 3; ++c) {
                const int offset = (16575 - 510 * d) / (130 * (levels_[c] - 1));
                for (int v = 0; v < 256; ++v)
                    ordered_[(static_cast<size_t>(cell) * 3 + c) * 256 + v] =
                        indexTable_[c][static_cast<size_t>(255 + v + offset)];
            }
        }
    }
}

void CUniformColorQuantizer::ReadPixel(const BYTE* row, LONG x, int bgr[3]) const
{
    int index;
    switch (bits_) {
    case 16: {
        WORD p;
        std::memcpy(&p, row + 2 * static_cast<size_t>(x), 2);
        bgr[0] = (p * 8) & 0xFF;
        bgr[1] = (p >> 2) & 0xF8;
        bgr[2] = (p >> 7) & 0xF8;
        return;
    }
    case 8: index = row[x]; break;
    case 4: index = (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4; break;
    case 1: index = (row[x >> 3] >> (7 - (x & 7))) & 1; break;
    default: {
        const BYTE* p = row + 3 * static_cast<size_t>(x);
        bgr[0] = p[0];
        bgr[1] = p[1];
        bgr[2] = p[2];
        return;
    }
    }
    bgr[0] = sourceTable_[index].rgbBlue;
    bgr[1] = sourceTable_[index].rgbGreen;
    bgr[2] = sourceTable_[index].rgbRed;
}

void CUniformColorQuantizer::MapRow(const BYTE* row, BYTE* output, LONG y, LONG first, LONG last)
{
    if (last < 0 || last >= width_)
        last = width_ - 1;
    first = std::max<LONG>(first, 0);
    if (first > last)
        return;
    int bgr[3];
    if (WritesWords()) {
        const int matrixRow = (y + 1) & 7;
        for (LONG x = first; x <= last; ++x) {
            ReadPixel(row, x, bgr);
            int level[3];
            for (int c = 0; c < 3; ++c) {
                if (mode_ == OrderedRGB555) {
                    const int d = kBayerMatrix[matrixRow][x & 7];
                    const int up = (bgr[c] & 7) * 63 > (d - 1) * 7 ? 1 : 0;
                    level[c] = std::min(255, ((bgr[c] >> 3) + up) << 3) >> 3;
                } else {
                    level[c] = bgr[c] >> 3;
                }
            }
            const WORD word = static_cast<WORD>(level[2] << 10 | level[1] << 5 | level[0]);
            std::memcpy(output + 2 * static_cast<size_t>(x), &word, 2);
        }
        return;
    }
    if (total_ == 0)
        return;
    if (mode_ == NoDither) {
        for (LONG x = first; x <= last; ++x) {
            ReadPixel(row, x, bgr);
            output[x] = static_cast<BYTE>(indexTable_[0][255 + bgr[0]] + indexTable_[1][255 + bgr[1]] +
                                          indexTable_[2][255 + bgr[2]]);
        }
    } else if (mode_ == Ordered) {
        const size_t matrixRow = static_cast<size_t>(y & 7) * 8;
        for (LONG x = first; x <= last; ++x) {
            ReadPixel(row, x, bgr);
            const int* cell = ordered_.data() + (matrixRow + (x & 7)) * 3 * 256;
            output[x] = static_cast<BYTE>(cell[bgr[0]] + cell[256 + bgr[1]] + cell[512 + bgr[2]]);
        }
    } else if (mode_ == FloydSteinberg) {
        // Per component as the median-cut quantiser spreads it, without an
        // error limit; odd rows are walked right to left.
        const bool forward = (y & 1) == 0;
        const long dir = forward ? 1 : -1;
        const LONG start = forward ? first : last;
        const LONG count = last - first + 1;
        for (LONG x = first; x <= last; ++x)
            output[x] = 0;
        for (int c = 0; c < 3; ++c) {
            int current = 0, below = 0, belowPrevious = 0;
            short* error = errors_.data() + static_cast<size_t>(forward ? start : start + 2) * 3 + c;
            long x = start;
            for (LONG n = 0; n < count; ++n, x += dir, error += 3 * dir) {
                ReadPixel(row, x, bgr);
                const int value = Clamp255(bgr[c] + ((current + error[3 * dir] + 8) >> 4));
                const int part = indexTable_[c][static_cast<size_t>(255 + value)];
                output[x] = static_cast<BYTE>(output[x] + part);
                int err = value - levelValue_[c][static_cast<size_t>(part / block_[c])];
                const int next = err, delta = err * 2;
                err += delta;
                *error = static_cast<short>(belowPrevious + err);
                err += delta;
                belowPrevious = below + err;
                below = next;
                err += delta;
                current = err;
            }
            *error = static_cast<short>(belowPrevious);
        }
    }
}

int CUniformColorQuantizer::GetColorMap(RGBQUAD* table) const
{
    for (int i = 0; i < total_; ++i) {
        const int b = i / block_[0], g = (i / block_[1]) % levels_[1], r = i % levels_[2];
        table[i] = RGBQUAD{levelValue_[0][static_cast<size_t>(b)], levelValue_[1][static_cast<size_t>(g)],
                           levelValue_[2][static_cast<size_t>(r)], 0};
    }
    return total_;
}

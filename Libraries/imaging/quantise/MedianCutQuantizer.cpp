#include "imaging/quantise/MedianCutQuantizer.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Per component (blue, green, red): bits dropped to reach a cell, and the
// weight of its distances.
constexpr int kShift[3] = {3, 2, 3};
constexpr int kScale[3] = {1, 3, 2};
constexpr int kCells[3] = {32, 64, 32};
// An inverse-map update box covers 4 x 8 x 4 cells.
constexpr int kBoxLog[3] = {2, 3, 2};
constexpr int kBoxCells[3] = {4, 8, 4};

int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

} // namespace

CMedianCutQuantizer::CMedianCutQuantizer(int colors, bool dither, LONG width)
    : desired_(std::clamp(colors, 1, 256)), histogram_(32 * 64 * 32, 0), dither_(dither), width_(std::max<LONG>(width, 0))
{
    if (dither_)
        errors_.assign((static_cast<size_t>(width_) + 2) * 3, 0);
    // Errors below 16 pass, those up to 47 are halved beyond 16, larger ones
    // stop at 32: large errors would otherwise smear across flat areas.
    for (int e = 0; e <= 255; ++e) {
        const int limited = e < 16 ? e : e < 48 ? 16 + (e - 16) / 2 : 32;
        errorLimit_[255 + e] = limited;
        errorLimit_[255 - e] = -limited;
    }
}

void CMedianCutQuantizer::AddRow(const BYTE* row)
{
    for (LONG x = 0; x < width_; ++x) {
        const BYTE* p = row + 3 * static_cast<size_t>(x);
        WORD& cell = Cell(p[0] >> 3, p[1] >> 2, p[2] >> 3);
        if (cell != 0xFFFF)
            ++cell;
    }
}

void CMedianCutQuantizer::ClearHistogram() { std::fill(histogram_.begin(), histogram_.end(), WORD{0}); }

void CMedianCutQuantizer::UpdateBox(Box& box)
{
    int* mn = box.min;
    int* mx = box.max;
    // Does the plane `value` of axis `axis` hold a counted cell inside the box?
    auto planeHasCount = [&](int axis, int value) {
        int lo[3] = {mn[0], mn[1], mn[2]}, hi[3] = {mx[0], mx[1], mx[2]};
        lo[axis] = hi[axis] = value;
        for (int b = lo[0]; b <= hi[0]; ++b)
            for (int g = lo[1]; g <= hi[1]; ++g)
                for (int r = lo[2]; r <= hi[2]; ++r)
                    if (Cell(b, g, r))
                        return true;
        return false;
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (int v = mn[axis]; v <= mx[axis]; ++v)
            if (planeHasCount(axis, v)) {
                mn[axis] = v;
                break;
            }
        for (int v = mx[axis]; v >= mn[axis]; --v)
            if (planeHasCount(axis, v)) {
                mx[axis] = v;
                break;
            }
    }
    box.volume = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const long long d = static_cast<long long>((mx[axis] - mn[axis]) << kShift[axis]) * kScale[axis];
        box.volume += d * d;
    }
    box.population = 0;
    for (int b = mn[0]; b <= mx[0]; ++b)
        for (int g = mn[1]; g <= mx[1]; ++g)
            for (int r = mn[2]; r <= mx[2]; ++r)
                if (Cell(b, g, r))
                    ++box.population;
}

void CMedianCutQuantizer::ComputeColor(const Box& box, int index)
{
    long long total = 0, sum[3] = {0, 0, 0};
    for (int b = box.min[0]; b <= box.max[0]; ++b)
        for (int g = box.min[1]; g <= box.max[1]; ++g)
            for (int r = box.min[2]; r <= box.max[2]; ++r) {
                const long long count = Cell(b, g, r);
                if (!count)
                    continue;
                total += count;
                const int cell[3] = {b, g, r};
                for (int c = 0; c < 3; ++c)
                    sum[c] += count * ((cell[c] << kShift[c]) + ((1 << kShift[c]) >> 1));
            }
    for (int c = 0; c < 3; ++c)
        colorMap_[c][index] = total ? static_cast<BYTE>((sum[c] + total / 2) / total) : 0;
}

void CMedianCutQuantizer::SelectColors()
{
    std::vector<Box> boxes;
    boxes.reserve(static_cast<size_t>(desired_));
    boxes.push_back(Box{{0, 0, 0}, {31, 63, 31}, 0, 0});
    UpdateBox(boxes.front());
    if (boxes.front().population == 0) {
        actual_ = 1;
        colorMap_[0][0] = colorMap_[1][0] = colorMap_[2][0] = 0;
        return;
    }
    while (static_cast<int>(boxes.size()) < desired_) {
        Box* chosen = nullptr;
        if (static_cast<int>(boxes.size()) * 2 <= desired_) {
            long best = 0;
            for (Box& box : boxes)
                if (box.population > best && box.volume > 0) {
                    best = box.population;
                    chosen = &box;
                }
        } else {
            long long best = 0;
            for (Box& box : boxes)
                if (box.volume > best) {
                    best = box.volume;
                    chosen = &box;
                }
        }
        if (!chosen)
            break;
        // The longest scaled side: green unless red is longer, blue only when
        // longer than both.
        int length[3];
        for (int c = 0; c < 3; ++c)
            length[c] = ((chosen->max[c] - chosen->min[c]) << kShift[c]) * kScale[c];
        int axis = 1;
        if (length[2] > length[axis])
            axis = 2;
        if (length[0] > length[axis])
            axis = 0;
        Box upper = *chosen;
        const int mid = (chosen->min[axis] + chosen->max[axis]) / 2;
        chosen->max[axis] = mid;
        upper.min[axis] = mid + 1;
        UpdateBox(*chosen);
        UpdateBox(upper);
        boxes.push_back(upper);
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        ComputeColor(boxes[i], static_cast<int>(i));
    actual_ = static_cast<int>(boxes.size());
    ClearHistogram();
}

void CMedianCutQuantizer::SetPalette(const RGBQUAD* table)
{
    for (int i = 0; i < desired_; ++i) {
        colorMap_[0][i] = table[i].rgbBlue;
        colorMap_[1][i] = table[i].rgbGreen;
        colorMap_[2][i] = table[i].rgbRed;
    }
    actual_ = desired_;
    ClearHistogram();
}

int CMedianCutQuantizer::GetPalette(RGBQUAD* table) const
{
    for (int i = 0; i < actual_; ++i)
        table[i] = RGBQUAD{colorMap_[0][i], colorMap_[1][i], colorMap_[2][i], 0};
    return actual_;
}

// Fills the 4 x 8 x 4 cells of the update box holding cell (b, g, r) with
// the nearest colour + 1: first the colours that can be nearest to any point
// of the box, then each cell's nearest among them, lower indices winning ties.
void CMedianCutQuantizer::FillInverseMap(int b, int g, int r)
{
    const int box[3] = {b >> kBoxLog[0], g >> kBoxLog[1], r >> kBoxLog[2]};
    int minSample[3], maxSample[3];
    for (int c = 0; c < 3; ++c) {
        minSample[c] = (box[c] << (kShift[c] + kBoxLog[c])) + ((1 << kShift[c]) >> 1);
        maxSample[c] = minSample[c] + ((1 << (kShift[c] + kBoxLog[c])) - (1 << kShift[c]));
    }

    long minDistance[256];
    long minMaxDistance = LONG_MAX;
    for (int i = 0; i < actual_; ++i) {
        long least = 0, greatest = 0;
        for (int c = 0; c < 3; ++c) {
            const int x = colorMap_[c][i];
            const int centre = (minSample[c] + maxSample[c]) >> 1;
            long near = 0, far;
            if (x < minSample[c]) {
                near = (x - minSample[c]) * kScale[c];
                far = (x - maxSample[c]) * kScale[c];
            } else if (x > maxSample[c]) {
                near = (x - maxSample[c]) * kScale[c];
                far = (x - minSample[c]) * kScale[c];
            } else {
                far = x <= centre ? (x - maxSample[c]) * kScale[c] : (x - minSample[c]) * kScale[c];
            }
            least += near * near;
            greatest += far * far;
        }
        minDistance[i] = least;
        minMaxDistance = std::min(minMaxDistance, greatest);
    }

    constexpr int kStep[3] = {8 * 1, 4 * 3, 8 * 2};
    long bestDistance[4 * 8 * 4];
    BYTE bestColor[4 * 8 * 4] = {};
    std::fill(std::begin(bestDistance), std::end(bestDistance), LONG_MAX);
    for (int i = 0; i < actual_; ++i) {
        if (minDistance[i] > minMaxDistance)
            continue;
        long increment[3];
        long distance0 = 0;
        for (int c = 0; c < 3; ++c) {
            increment[c] = (minSample[c] - colorMap_[c][i]) * kScale[c];
            distance0 += increment[c] * increment[c];
            increment[c] = increment[c] * (2 * kStep[c]) + kStep[c] * kStep[c];
        }
        int cell = 0;
        long xx0 = increment[0];
        for (int ib = 0; ib < kBoxCells[0]; ++ib) {
            long distance1 = distance0, xx1 = increment[1];
            for (int ig = 0; ig < kBoxCells[1]; ++ig) {
                long distance2 = distance1, xx2 = increment[2];
                for (int ir = 0; ir < kBoxCells[2]; ++ir, ++cell) {
                    if (distance2 < bestDistance[cell]) {
                        bestDistance[cell] = distance2;
                        bestColor[cell] = static_cast<BYTE>(i);
                    }
                    distance2 += xx2;
                    xx2 += 2 * kStep[2] * kStep[2];
                }
                distance1 += xx1;
                xx1 += 2 * kStep[1] * kStep[1];
            }
            distance0 += xx0;
            xx0 += 2 * kStep[0] * kStep[0];
        }
    }

    const int base[3] = {box[0] << kBoxLog[0], box[1] << kBoxLog[1], box[2] << kBoxLog[2]};
    int cell = 0;
    for (int ib = 0; ib < kBoxCells[0]; ++ib)
        for (int ig = 0; ig < kBoxCells[1]; ++ig)
            for (int ir = 0; ir < kBoxCells[2]; ++ir, ++cell)
                Cell(base[0] + ib, base[1] + ig, base[2] + ir) = static_cast<WORD>(bestColor[cell] + 1);
}

int CMedianCutQuantizer::IndexOf(int b, int g, int r)
{
    const int cb = b >> kShift[0], cg = g >> kShift[1], cr = r >> kShift[2];
    if (!Cell(cb, cg, cr))
        FillInverseMap(cb, cg, cr);
    return Cell(cb, cg, cr) - 1;
}

void CMedianCutQuantizer::MapRow(const BYTE* row, BYTE* output)
{
    if (dither_)
        MapDiffused(row, output);
    else
        MapPlain(row, output);
}

void CMedianCutQuantizer::MapPlain(const BYTE* row, BYTE* output)
{
    for (LONG x = 0; x < width_; ++x) {
        const BYTE* p = row + 3 * static_cast<size_t>(x);
        output[x] = static_cast<BYTE>(IndexOf(p[0], p[1], p[2]));
    }
}

// Floyd-Steinberg: 7/16 of each error to the next pixel along the walk and
// 3/16, 5/16, 1/16 to the row below, kept in sixteenths in errors_, where
// column x sits at (x + 1) x 3. The walk turns with every row mapped.
void CMedianCutQuantizer::MapDiffused(const BYTE* row, BYTE* output)
{
    const bool forward = leftToRight_;
    leftToRight_ = !leftToRight_;
    if (width_ == 0)
        return;
    const long dir = forward ? 1 : -1;
    long x = forward ? 0 : width_ - 1;
    short* error = errors_.data() + (forward ? 0 : (width_ + 1) * 3);
    int current[3] = {0, 0, 0}, below[3] = {0, 0, 0}, belowPrevious[3] = {0, 0, 0};
    for (LONG n = 0; n < width_; ++n, x += dir, error += 3 * dir) {
        const BYTE* p = row + 3 * x;
        int value[3];
        for (int c = 0; c < 3; ++c) {
            int e = (current[c] + error[3 * dir + c] + 8) >> 4;
            e = errorLimit_[255 + std::clamp(e, -255, 255)];
            value[c] = Clamp255(p[c] + e);
        }
        const int index = IndexOf(value[0], value[1], value[2]);
        output[x] = static_cast<BYTE>(index);
        for (int c = 0; c < 3; ++c) {
            int err = value[c] - colorMap_[c][index];
            const int next = err, delta = err * 2;
            err += delta;  // 3
            error[c] = static_cast<short>(belowPrevious[c] + err);
            err += delta;  // 5
            belowPrevious[c] = below[c] + err;
            below[c] = next;
            err += delta;  // 7
            current[c] = err;
        }
    }
    for (int c = 0; c < 3; ++c)
        error[c] = static_cast<short>(belowPrevious[c]);
}

#include "imaging/drawing/StreakLines.h"

#include <algorithm>
#include <cstdlib>

namespace {

// 1 in the middle of a ... b, about 0.5 at the ends.
double Taper(int t, int a, int b)
{
    const int length = std::abs(b - a);
    if (length == 0)
        return 1.0;
    const int mid = std::min(a, b) + length / 2;
    return 1.0 - static_cast<double>(std::abs(mid - t)) / length;
}

void SetGrey(BYTE* pixels, int stride, int height, int width, int column, int row, int grey)
{
    if (column < 0 || column >= width || row < 0 || row >= height)
        return;
    BYTE* p = pixels + static_cast<SIZE_T>(row) * stride + static_cast<SIZE_T>(column) * 3;
    p[0] = p[1] = p[2] = static_cast<BYTE>(grey);
}

// The coverage byte as a grey level, as the effect has always scaled it.
int Coverage(int value, double taper) { return static_cast<int>(value * 0.00392156862745098 * 255.0 * taper); }

} // namespace

void DrawAxisStreak(const StreakLine& line, BYTE* pixels, int stride, int height, int width)
{
    const bool horizontal = line.y0 == line.y1;
    const int a = horizontal ? line.x0 : line.y0;
    const int b = horizontal ? line.x1 : line.y1;
    // Only the part inside the image can change anything.
    const int first = std::max(std::min(a, b), 0);
    const int end = std::min(std::max(a, b), horizontal ? width : height);
    for (int t = first; t < end; ++t) {
        const int grey = static_cast<int>(Taper(t, a, b) * 255.0);
        if (horizontal)
            SetGrey(pixels, stride, height, width, t, line.y0, grey);
        else
            SetGrey(pixels, stride, height, width, line.x0, t, grey);
    }
}

void DrawStreakLine(const StreakLine& line, BYTE* pixels, int stride, int height, int width)
{
    if (line.x0 == line.x1 || line.y0 == line.y1) {
        DrawAxisStreak(line, pixels, stride, height, width);
        return;
    }
    const bool majorX = std::abs(line.y1 - line.y0) < std::abs(line.x1 - line.x0);
    int startMajor = majorX ? line.x0 : line.y0, endMajor = majorX ? line.x1 : line.y1;
    int startMinor = majorX ? line.y0 : line.x0, endMinor = majorX ? line.y1 : line.x1;
    if (endMajor < startMajor) {
        std::swap(startMajor, endMajor);
        std::swap(startMinor, endMinor);
    }
    const int slope = static_cast<int>(static_cast<long long>(endMinor - startMinor) * 65536 / (endMajor - startMajor));
    const int first = std::max(startMajor, 0);
    const int end = std::min(endMajor, majorX ? width : height);
    for (int t = first; t < end; ++t) {
        const long long position = static_cast<long long>(startMinor) * 65536 + static_cast<long long>(t - startMajor) * slope;
        const int m = static_cast<int>(position >> 16);
        const int d = static_cast<int>((position >> 8) & 0xFF);
        const double taper = Taper(t, startMajor, endMajor);
        const int near = Coverage(255 - d, taper), far = Coverage(d, taper);
        if (majorX) {
            SetGrey(pixels, stride, height, width, t, m, near);
            SetGrey(pixels, stride, height, width, t, m + 1, far);
        } else {
            SetGrey(pixels, stride, height, width, m, t, near);
            SetGrey(pixels, stride, height, width, m + 1, t, far);
        }
    }
}

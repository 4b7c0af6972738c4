#include "imaging/pixels/PixelFormatDistance.h"

#include <climits>

namespace {

constexpr int kCodes[11] = {0x25, 0x28, 0x30, 0x41, 0x44, 0x48, 0x50, 0x81, 0x84, 0x88, 0x128};

// Rows: from; columns: to; both in the order of kCodes.
constexpr signed char kDistance[11][11] = {
    {0, 1, 3, 10, 8, 6, 7, 9, 5, 4, 2},  {3, 0, 2, 10, 8, 6, 7, 9, 5, 4, 1}, {3, 2, 0, 10, 8, 7, 6, 9, 5, 4, 1},
    {7, 8, 10, 0, 2, 4, 6, 1, 3, 5, 9},  {5, 6, 8, 10, 0, 2, 4, 9, 1, 3, 7}, {6, 3, 5, 10, 8, 0, 2, 9, 7, 1, 4},
    {6, 4, 1, 10, 8, 2, 0, 9, 7, 3, 5},  {5, 3, 4, 9, 8, 6, 7, 0, 1, 2, 10}, {5, 2, 3, 10, 8, 6, 7, 9, 0, 1, 4},
    {4, 1, 3, 10, 8, 5, 6, 9, 7, 0, 2},  {3, 2, 1, 10, 8, 6, 7, 9, 5, 4, 0},
};

int IndexOf(int code)
{
    for (int i = 0; i < 11; ++i)
        if (kCodes[i] == code)
            return i;
    return -1;
}

} // namespace

int GetPixelFormatDistance(int source, int target)
{
    const int from = IndexOf(source), to = IndexOf(target);
    return from < 0 || to < 0 ? -1 : kDistance[from][to];
}

int ChooseClosestPixelFormat(int format, const int* formats, int count)
{
    int best = INT_MAX, chosen = -1;
    for (int i = count - 1; formats && i >= 0; --i) {
        const int distance = GetPixelFormatDistance(format, formats[i]);
        if (distance >= 0 && distance < best) {
            best = distance;
            chosen = formats[i];
        }
    }
    return chosen;
}

#include "imaging/operations/LinearGradientMask.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/helpers/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>

CDIBPtr MakeLinearGradientMask(SIZE size, POINT start, POINT end, ImagingProgressCallback progress, void* context)
{
    auto factory = CDIBFactory::GetInstance();
    if (!factory || size.cx <= 0 || size.cy <= 0 || (start.x == end.x && start.y == end.y))
        return CDIBPtr();
    CDIBPtr mask = factory->CreateGrey8(size.cx, size.cy, nullptr);
    if (!mask)
        return CDIBPtr();
    const double dx = end.x - start.x, dy = end.y - start.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / length, uy = dy / length;
    std::atomic<bool> cancelled{false};
    ParallelRows(size.cy, [&](LONG first, LONG last) {
        // Each worker draws from its own generator; which pixel gets which
        // draw is free, the distribution of the dither is what matters.
        std::mt19937 random(12);
        std::uniform_int_distribution<int> draw(0, 100);
        for (LONG row = first; row < last && !cancelled.load(std::memory_order_relaxed); ++row) {
            if (first == 0 && progress && (row - first) % 10 == 0 &&
                !progress(context, static_cast<DWORD>(row), static_cast<DWORD>(size.cy))) {
                cancelled.store(true);
                return;
            }
            BYTE* out = mask->GetRow(row);
            for (LONG x = 0; x < size.cx; ++x) {
                const double h = std::fabs((x - start.x) * ux + (row - start.y) * uy);
                const double l = std::fabs((x - end.x) * ux + (row - end.y) * uy);
                if (h + l > length + 1.0) {
                    out[x] = h > l ? 255 : 0;
                    continue;
                }
                const double m = 255.0 * std::exp(-5.0 * (l / length) * (l / length));
                const int whole = static_cast<int>(m);
                const int chance = static_cast<int>(100.0 * (m - whole));
                out[x] = static_cast<BYTE>(std::min(whole + (draw(random) < chance ? 1 : 0), 255));
            }
        }
    });
    if (cancelled.load())
        return CDIBPtr();
    return mask;
}

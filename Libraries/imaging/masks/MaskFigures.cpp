#include "imaging/masks/MaskFigures.h"

#include "imaging/buffer/DIB.h"
#include "imaging/helpers/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

bool IsDrawableMask(const CDIBPtr& mask)
{
    return mask && mask->GetBitCount() == 8 && mask->GetWidth() > 0 && mask->GetHeight() > 0;
}

// Picture row y of the mask.
BYTE* PictureRow(const CDIB& mask, LONG y) { return mask.GetRow(mask.GetHeight() - 1 - y); }

// Sets columns first ... last of a row, clipped to the width.
void FillSpan(BYTE* row, long long first, long long last, LONG width, BYTE value)
{
    first = std::max<long long>(first, 0);
    last = std::min<long long>(last, width - 1);
    if (first <= last)
        std::memset(row + first, value, static_cast<std::size_t>(last - first + 1));
}

// One non-horizontal polygon edge, top end first, crossing rows
// firstRow ... endRow - 1 (clipped to the mask).
struct Edge {
    double yTop;
    double xTop;
    double dxdy;
    long long firstRow;
    long long endRow;
};

std::vector<Edge> MakeEdges(const POINT* points, std::size_t count, LONG height)
{
    std::vector<Edge> edges;
    edges.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const POINT& a = points[i];
        const POINT& b = points[(i + 1) % count];
        if (a.y == b.y)
            continue;
        const POINT& top = a.y < b.y ? a : b;
        const POINT& bottom = a.y < b.y ? b : a;
        Edge edge;
        edge.yTop = top.y;
        edge.xTop = top.x;
        edge.dxdy = static_cast<double>(static_cast<long long>(bottom.x) - top.x) /
                    static_cast<double>(static_cast<long long>(bottom.y) - top.y);
        // Vertices sit on pixel centres, as the outline's do: the edge
        // crosses rows top.y ... bottom.y - 1 (the bottom row belongs to
        // the next edge or to none).
        edge.firstRow = std::max<long long>(top.y, 0);
        edge.endRow = std::min<long long>(bottom.y, height);
        if (edge.firstRow < edge.endRow)
            edges.push_back(edge);
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.firstRow < r.firstRow; });
    return edges;
}

// Fills rows first ... end - 1 between pairs of crossings (even-odd rule):
// pixel x of row y is inside when crossing i <= x < crossing i + 1 at y.
void FillEvenOddRows(const CDIB& mask, const std::vector<Edge>& edges, LONG first, LONG end, BYTE value)
{
    const LONG width = mask.GetWidth();
    std::vector<const Edge*> active;
    std::vector<double> crossings;
    std::size_t next = 0;
    for (LONG y = first; y < end; ++y) {
        while (next < edges.size() && edges[next].firstRow <= y) {
            if (edges[next].endRow > y)
                active.push_back(&edges[next]);
            ++next;
        }
        active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->endRow <= y; }),
                     active.end());
        if (active.size() < 2)
            continue;
        crossings.clear();
        for (const Edge* e : active)
            crossings.push_back(e->xTop + (y - e->yTop) * e->dxdy);
        std::sort(crossings.begin(), crossings.end());
        BYTE* row = PictureRow(mask, y);
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const double from = std::ceil(crossings[i]);
            const double to = std::ceil(crossings[i + 1]) - 1;
            if (to < 0 || from >= width || from > to)
                continue;
            FillSpan(row, static_cast<long long>(from), static_cast<long long>(to), width, value);
        }
    }
}

// Rounds a / b to the nearest integer, halves away from zero; b > 0.
long long RoundedDivide(long long a, long long b)
{
    return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

// The one-pixel line from a to b, both ends included, visiting only the
// part of the major axis that lies inside the mask.
void DrawLine(const CDIB& mask, POINT a, POINT b, BYTE value)
{
    const LONG width = mask.GetWidth();
    const LONG height = mask.GetHeight();
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    auto plot = [&](long long x, long long y) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            PictureRow(mask, static_cast<LONG>(y))[x] = value;
    };
    if (std::llabs(dx) >= std::llabs(dy)) {
        if (dx == 0) {
            plot(a.x, a.y);
            return;
        }
        if (dx < 0)
            std::swap(a, b);
        const long long run = std::llabs(dx);
        const long long rise = static_cast<long long>(b.y) - a.y;
        const long long from = std::max<long long>(a.x, 0);
        const long long to = std::min<long long>(b.x, width - 1);
        for (long long x = from; x <= to; ++x)
            plot(x, a.y + RoundedDivide((x - a.x) * rise, run));
    } else {
        if (dy < 0)
            std::swap(a, b);
        const long long run = static_cast<long long>(b.y) - a.y;
        const long long rise = static_cast<long long>(b.x) - a.x;
        const long long from = std::max<long long>(a.y, 0);
        const long long to = std::min<long long>(b.y, height - 1);
        for (long long y = from; y <= to; ++y)
            plot(a.x + RoundedDivide((y - a.y) * rise, run), y);
    }
}

}  // namespace

void FillMaskRectangle(const CDIBPtr& mask, const RECT& box, BYTE value)
{
    if (!IsDrawableMask(mask) || box.left >= box.right || box.top >= box.bottom)
        return;
    const CDIB& image = *mask;
    const LONG top = std::max<LONG>(box.top, 0);
    const LONG bottom = std::min<LONG>(box.bottom, image.GetHeight());
    if (top >= bottom)
        return;
    ParallelRows(bottom - top, [&](LONG first, LONG end) {
        for (LONG y = top + first; y < top + end; ++y)
            FillSpan(PictureRow(image, y), box.left, static_cast<long long>(box.right) - 1, image.GetWidth(), value);
    });
}

void FillMaskEllipse(const CDIBPtr& mask, const RECT& box, BYTE value)
{
    if (!IsDrawableMask(mask) || box.left >= box.right || box.top >= box.bottom)
        return;
    const CDIB& image = *mask;
    // The ellipse through the centres of the box's outermost pixels. A row
    // takes the widest extent the curve reaches within half a row of its
    // centre, so that even a box one or two pixels high is drawn edge to
    // edge, and at least its middle pixel(s).
    const double radiusX = (static_cast<double>(box.right) - box.left - 1) / 2;
    const double radiusY = (static_cast<double>(box.bottom) - box.top - 1) / 2;
    const double middleX = (static_cast<double>(box.left) + box.right - 1) / 2;
    const double middleY = (static_cast<double>(box.top) + box.bottom - 1) / 2;
    const LONG top = std::max<LONG>(box.top, 0);
    const LONG bottom = std::min<LONG>(box.bottom, image.GetHeight());
    if (top >= bottom)
        return;
    ParallelRows(bottom - top, [&](LONG first, LONG end) {
        for (LONG y = top + first; y < top + end; ++y) {
            const double nearest = std::max(0.0, std::fabs(y - middleY) - 0.5);
            const double v = radiusY > 0 ? std::min(1.0, nearest / radiusY) : 0.0;
            const double halfWidth = std::max(radiusX * std::sqrt(1 - v * v), 0.5) + 1e-9;
            const double from = std::ceil(middleX - halfWidth);
            const double to = std::floor(middleX + halfWidth);
            if (to < 0 || from >= image.GetWidth())
                continue;
            FillSpan(PictureRow(image, y), static_cast<long long>(from), static_cast<long long>(to), image.GetWidth(),
                     value);
        }
    });
}

void FillMaskPolygon(const CDIBPtr& mask, const POINT* points, std::size_t count, BYTE value)
{
    if (!IsDrawableMask(mask) || !points || count < 2)
        return;
    const CDIB& image = *mask;
    const std::vector<Edge> edges = MakeEdges(points, count, image.GetHeight());
    if (!edges.empty()) {
        const long long firstRow = edges.front().firstRow;
        long long endRow = firstRow;
        for (const Edge& e : edges)
            endRow = std::max(endRow, e.endRow);
        ParallelRows(static_cast<LONG>(endRow - firstRow), [&](LONG first, LONG end) {
            FillEvenOddRows(image, edges, static_cast<LONG>(firstRow + first), static_cast<LONG>(firstRow + end), value);
        });
    }
    for (std::size_t i = 0; i < count; ++i)
        DrawLine(image, points[i], points[(i + 1) % count], value);
}

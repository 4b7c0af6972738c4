#include "imaging/masks/MaskFigures.h"

#include "imaging/buffer/DIB.h"
#include "imaging/helpers/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Filling spans is bound by memory bandwidth, which a few cores already
// saturate; more threads only add their start-up cost.
constexpr int kFillWorkers = 4;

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

// One polygon edge, top end first, with the rows it touches: its outline
// lies on rows firstRow ... lastRow (clipped to the mask), and a
// non-horizontal edge crosses rows firstRow ... lastRow - 1 for the fill
// (its bottom row belongs to the next edge or to none, so that a vertex is
// counted once).
struct Edge {
    POINT top;
    POINT bottom;
    double dxdy;
    long long firstRow;
    long long lastRow;
};

std::vector<Edge> MakeEdges(const POINT* points, std::size_t count, LONG height)
{
    std::vector<Edge> edges;
    edges.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const POINT& a = points[i];
        const POINT& b = points[(i + 1) % count];
        Edge edge;
        edge.top = a.y <= b.y ? a : b;
        edge.bottom = a.y <= b.y ? b : a;
        const long long rise = static_cast<long long>(edge.bottom.y) - edge.top.y;
        edge.dxdy = rise ? static_cast<double>(static_cast<long long>(edge.bottom.x) - edge.top.x) / rise : 0.0;
        edge.firstRow = std::max<long long>(edge.top.y, 0);
        edge.lastRow = std::min<long long>(edge.bottom.y, height - 1);
        if (edge.firstRow <= edge.lastRow)
            edges.push_back(edge);
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.firstRow < r.firstRow; });
    return edges;
}

double CrossingAt(const Edge& edge, double y) { return edge.top.x + (y - edge.top.y) * edge.dxdy; }

// floor(a / b) for b > 0.
__int128 FloorDivide(__int128 a, __int128 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The columns of the edge's one-pixel line on row y (firstRow <= y <=
// lastRow), in exact integer steps from its top end: a steep edge has one
// pixel per row, its crossing rounded half up; a flat one the run of
// columns whose line height rounds half up to y.
void OutlineColumns(const Edge& edge, LONG y, long long& from, long long& to)
{
    const long long dx = static_cast<long long>(edge.bottom.x) - edge.top.x;
    const long long rise = static_cast<long long>(edge.bottom.y) - edge.top.y;
    const long long run = std::llabs(dx);
    if (rise == 0) {
        from = std::min(edge.top.x, edge.bottom.x);
        to = std::max(edge.top.x, edge.bottom.x);
        return;
    }
    const __int128 k = static_cast<long long>(y) - edge.top.y;
    if (run <= rise) {
        from = to = edge.top.x + static_cast<long long>(FloorDivide(2 * k * dx + rise, 2 * static_cast<__int128>(rise)));
        return;
    }
    // u steps along the run: height k + 0.5 - 0.5 <= u * rise / run < k + 0.5.
    const __int128 twiceRise = 2 * static_cast<__int128>(rise);
    const long long first = static_cast<long long>(std::max<__int128>(0, -FloorDivide(-(2 * k - 1) * run, twiceRise)));
    const long long last = static_cast<long long>(std::min<__int128>(run, -FloorDivide(-(2 * k + 1) * run, twiceRise) - 1));
    if (dx > 0) {
        from = edge.top.x + first;
        to = edge.top.x + last;
    } else {
        from = edge.top.x - last;
        to = edge.top.x - first;
    }
}

// Rows first ... end - 1 of the polygon: spans between pairs of crossings
// (even-odd rule: pixel x of row y is inside when crossing i <= x <
// crossing i + 1), then the outline pixels of every edge on the row.
void FillPolygonRows(const CDIB& mask, const std::vector<Edge>& edges, LONG first, LONG end, BYTE value)
{
    const LONG width = mask.GetWidth();
    std::vector<const Edge*> active;
    std::vector<double> crossings;
    std::size_t next = 0;
    for (LONG y = first; y < end; ++y) {
        while (next < edges.size() && edges[next].firstRow <= y) {
            if (edges[next].lastRow >= y)
                active.push_back(&edges[next]);
            ++next;
        }
        active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->lastRow < y; }),
                     active.end());
        if (active.empty())
            continue;
        BYTE* row = PictureRow(mask, y);
        crossings.clear();
        for (const Edge* e : active)
            if (y < e->bottom.y)
                crossings.push_back(CrossingAt(*e, y));
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const double from = std::ceil(crossings[i]);
            const double to = std::ceil(crossings[i + 1]) - 1;
            if (to >= 0 && from < width && from <= to)
                FillSpan(row, static_cast<long long>(from), static_cast<long long>(to), width, value);
        }
        for (const Edge* e : active) {
            long long from = 0, to = 0;
            OutlineColumns(*e, y, from, to);
            if (to >= 0 && from < width && from <= to)
                FillSpan(row, from, to, width, value);
        }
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
    }, kFillWorkers);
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
    }, kFillWorkers);
}

void FillMaskPolygon(const CDIBPtr& mask, const POINT* points, std::size_t count, BYTE value)
{
    if (!IsDrawableMask(mask) || !points || count < 2)
        return;
    const CDIB& image = *mask;
    const std::vector<Edge> edges = MakeEdges(points, count, image.GetHeight());
    if (edges.empty())
        return;
    const long long firstRow = edges.front().firstRow;
    long long lastRow = firstRow;
    for (const Edge& e : edges)
        lastRow = std::max(lastRow, e.lastRow);
    ParallelRows(static_cast<LONG>(lastRow - firstRow + 1), [&](LONG first, LONG end) {
        FillPolygonRows(image, edges, static_cast<LONG>(firstRow + first), static_cast<LONG>(firstRow + end), value);
    });
}

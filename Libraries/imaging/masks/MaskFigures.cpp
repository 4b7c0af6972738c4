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
        edge.dxdy = rise ? static_cast<double>(static_cast<long long>(edge.bottom.x) - edge.top.x) / static_cast<double>(rise) : 0.0;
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
template <typename Integer>
Integer FloorDivide(Integer a, Integer b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The columns of an edge's one-pixel line on the row k rows below its top
// end, in exact integer steps: a steep edge has one pixel per row, its
// crossing rounded half up; a flat one the run of columns whose line height
// rounds half up to the row. Integer is wide enough for 2 * k * run.
template <typename Integer>
void OutlineSteps(Integer k, Integer dx, Integer rise, long long& first, long long& last)
{
    const Integer run = dx < 0 ? -dx : dx;
    if (run <= rise) {
        first = last = static_cast<long long>(FloorDivide<Integer>(2 * k * dx + rise, 2 * rise));
        return;
    }
    // u steps along the run: k - 0.5 <= u * rise / run < k + 0.5.
    first = static_cast<long long>(std::max<Integer>(0, -FloorDivide<Integer>(-(2 * k - 1) * run, 2 * rise)));
    last = static_cast<long long>(std::min<Integer>(run, -FloorDivide<Integer>(-(2 * k + 1) * run, 2 * rise) - 1));
    if (dx < 0) {
        const long long from = -last;
        last = -first;
        first = from;
    }
}

void OutlineColumns(const Edge& edge, LONG y, long long& from, long long& to)
{
    const long long dx = static_cast<long long>(edge.bottom.x) - edge.top.x;
    const long long rise = static_cast<long long>(edge.bottom.y) - edge.top.y;
    if (rise == 0) {
        from = std::min(edge.top.x, edge.bottom.x);
        to = std::max(edge.top.x, edge.bottom.x);
        return;
    }
    const long long k = static_cast<long long>(y) - edge.top.y;
    // Edges of any real figure fit 64-bit steps; far-out corners take 128.
    constexpr long long kSmall = 1LL << 30;
    long long first = 0, last = 0;
    if (std::llabs(k) < kSmall && std::llabs(dx) < kSmall && rise < kSmall)
        OutlineSteps<long long>(k, dx, rise, first, last);
    else
        OutlineSteps<__int128>(k, dx, rise, first, last);
    from = edge.top.x + first;
    to = edge.top.x + last;
}

// An edge crossing the row being filled, with its crossing there; steep
// edges of ordinary size round their crossing for their outline pixel.
struct ActiveEdge {
    const Edge* edge;
    double x;
    bool smallSteep;
};

// floor and ceil without a library call; for values well inside 64 bits.
long long FloorOf(double x)
{
    const long long truncated = static_cast<long long>(x);
    return truncated - (x < static_cast<double>(truncated) ? 1 : 0);
}
long long CeilOf(double x)
{
    const long long truncated = static_cast<long long>(x);
    return truncated + (x > static_cast<double>(truncated) ? 1 : 0);
}

// Coordinates below this bound keep a crossing's rounding error far below
// the 1e-6 margin within which the integer steps decide a rounding.
constexpr long long kExactDoubleBound = 1LL << 20;

bool IsSmallSteepEdge(const Edge& edge)
{
    const long long dx = static_cast<long long>(edge.bottom.x) - edge.top.x;
    const long long rise = static_cast<long long>(edge.bottom.y) - edge.top.y;
    return rise > 0 && std::llabs(dx) <= rise && rise < kExactDoubleBound &&
           std::llabs(static_cast<long long>(edge.top.x)) < kExactDoubleBound;
}

// Rows first ... end - 1 of the polygon: spans between pairs of crossings
// (even-odd rule: pixel x of row y is inside when crossing i <= x <
// crossing i + 1), then the outline pixels of every edge on the row. The
// active edges stay sorted by crossing from row to row, which changes their
// order little, so an insertion sort keeps them so cheaply.
void FillPolygonRows(const CDIB& mask, const std::vector<Edge>& edges, LONG first, LONG end, BYTE value)
{
    const LONG width = mask.GetWidth();
    std::vector<ActiveEdge> active;
    std::size_t next = 0;
    for (LONG y = first; y < end; ++y) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < active.size(); ++i)
            if (active[i].edge->lastRow >= y)
                active[kept++] = active[i];
        active.resize(kept);
        while (next < edges.size() && edges[next].firstRow <= y) {
            if (edges[next].lastRow >= y)
                active.push_back(ActiveEdge{&edges[next], 0.0, IsSmallSteepEdge(edges[next])});
            ++next;
        }
        if (active.empty())
            continue;
        for (ActiveEdge& a : active)
            a.x = CrossingAt(*a.edge, y);
        for (std::size_t i = 1; i < active.size(); ++i)
            for (std::size_t j = i; j > 0 && active[j].x < active[j - 1].x; --j)
                std::swap(active[j], active[j - 1]);

        BYTE* row = PictureRow(mask, y);
        const double* open = nullptr;
        for (const ActiveEdge& a : active) {
            if (y >= a.edge->bottom.y)
                continue;  // a horizontal edge, or an edge's bottom row
            if (!open) {
                open = &a.x;
                continue;
            }
            // Crossings are clipped first, so that far-out ones convert safely.
            const long long from = CeilOf(std::max(*open, -1.0));
            const long long to = CeilOf(std::min(a.x, static_cast<double>(width) + 1)) - 1;
            if (to >= 0 && from < width && from <= to)
                FillSpan(row, from, to, width, value);
            open = nullptr;
        }
        for (const ActiveEdge& a : active) {
            long long from = 0, to = 0;
            // The crossing rounded half up; within a hair of a half, where
            // the slope's rounding could tip it, the exact integer steps decide.
            const double half = a.x + 0.5;
            const long long rounded = FloorOf(half);
            if (a.smallSteep && std::fabs(half - static_cast<double>(rounded)) > 1e-6 &&
                std::fabs(half - static_cast<double>(rounded) - 1) > 1e-6) {
                if (rounded >= 0 && rounded < width)
                    row[rounded] = value;
                continue;
            }
            OutlineColumns(*a.edge, y, from, to);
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

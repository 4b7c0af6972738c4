// Selection figures filled into a 24-megapixel 8-bit mask: BM_<Name> is
// ours, BM_<Name>_Reference cairo filling the same figure into an A8 surface
// over the same bytes, without anti-aliasing (even-odd for the polygon).
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/masks/MaskFigures.h"

#include <benchmark/benchmark.h>

#if PIXORY_HAVE_CAIRO
#include <cairo.h>
#endif

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr LONG kWidth = 6000;
constexpr LONG kHeight = 4000;
constexpr RECT kEllipseBox{150, 100, 5850, 3900};

CDIBPtr& Mask()
{
    static CDIBPtr mask = [] {
        CreateDIBFactory();
        CDIBPtr made = CDIBFactory::GetInstance()->CreateGrey8(kWidth, kHeight, nullptr);
        for (LONG y = 0; y < kHeight; ++y)
            std::memset(made->GetRow(y), 0, made->GetStride());
        return made;
    }();
    return mask;
}

// A free-hand figure of 1,000 corners around the middle: a wavy ring whose
// radius swings in and out, so rows cross many edges.
const std::vector<POINT>& Polygon()
{
    static const std::vector<POINT> points = [] {
        std::vector<POINT> made;
        const double pi = std::acos(-1.0);
        for (int i = 0; i < 1000; ++i) {
            const double angle = 2 * pi * i / 1000;
            const double radius = 1 - 0.25 * (i % 2) - 0.1 * std::sin(angle * 7);
            made.push_back(POINT{static_cast<LONG>(kWidth / 2 + 2900 * radius * std::cos(angle)),
                                 static_cast<LONG>(kHeight / 2 + 1950 * radius * std::sin(angle))});
        }
        return made;
    }();
    return points;
}

void BM_MaskPolygon1000(benchmark::State& state)
{
    const CDIBPtr& mask = Mask();
    const std::vector<POINT>& points = Polygon();
    BYTE value = 0;
    for (auto _ : state) {
        FillMaskPolygon(mask, points.data(), points.size(), ++value);
        benchmark::ClobberMemory();
    }
}

void BM_MaskEllipse(benchmark::State& state)
{
    const CDIBPtr& mask = Mask();
    BYTE value = 0;
    for (auto _ : state) {
        FillMaskEllipse(mask, kEllipseBox, ++value);
        benchmark::ClobberMemory();
    }
}

#if PIXORY_HAVE_CAIRO
// An A8 surface over the mask's bytes; cairo's rows run top-down, which
// mirrors the figure and changes nothing in the work.
cairo_t* A8Context(cairo_surface_t*& surface)
{
    const CDIBPtr& mask = Mask();
    surface = cairo_image_surface_create_for_data(mask->GetPixels(), CAIRO_FORMAT_A8, kWidth, kHeight,
                                                  static_cast<int>(mask->GetStride()));
    cairo_t* context = cairo_create(surface);
    cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    return context;
}

void BM_MaskPolygon1000_Reference(benchmark::State& state)
{
    cairo_surface_t* surface = nullptr;
    cairo_t* context = A8Context(surface);
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
    const std::vector<POINT>& points = Polygon();
    double alpha = 0;
    for (auto _ : state) {
        alpha = alpha > 0.9 ? 0.1 : alpha + 0.01;
        cairo_set_source_rgba(context, 0, 0, 0, alpha);
        cairo_new_path(context);
        cairo_move_to(context, points[0].x + 0.5, points[0].y + 0.5);
        for (std::size_t i = 1; i < points.size(); ++i)
            cairo_line_to(context, points[i].x + 0.5, points[i].y + 0.5);
        cairo_close_path(context);
        cairo_fill(context);
        cairo_surface_flush(surface);
        benchmark::ClobberMemory();
    }
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

void BM_MaskEllipse_Reference(benchmark::State& state)
{
    cairo_surface_t* surface = nullptr;
    cairo_t* context = A8Context(surface);
    const double width = kEllipseBox.right - kEllipseBox.left;
    const double height = kEllipseBox.bottom - kEllipseBox.top;
    double alpha = 0;
    for (auto _ : state) {
        alpha = alpha > 0.9 ? 0.1 : alpha + 0.01;
        cairo_set_source_rgba(context, 0, 0, 0, alpha);
        cairo_new_path(context);
        cairo_save(context);
        cairo_translate(context, kEllipseBox.left + width / 2, kEllipseBox.top + height / 2);
        cairo_scale(context, width / 2, height / 2);
        cairo_arc(context, 0, 0, 1, 0, 2 * std::acos(-1.0));
        cairo_restore(context);
        cairo_fill(context);
        cairo_surface_flush(surface);
        benchmark::ClobberMemory();
    }
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}
#endif

}  // namespace

BENCHMARK(BM_MaskPolygon1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MaskEllipse)->Unit(benchmark::kMillisecond)->UseRealTime();
#if PIXORY_HAVE_CAIRO
BENCHMARK(BM_MaskPolygon1000_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MaskEllipse_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

#include "imaging/lut/LutInterpolation.h"

#include "common/diagnostics/DebugTrace.h"

#include <cstdint>
#include <cstdlib>

namespace {

// ---- 16-bit fixed point ------------------------------------------------

// v scaled to the domain as a 16.16 value.
int ToFixedDomain(int scaled) { return scaled + (scaled + 32767) / 65535; }

int LinearStep16(int low, int high, int rest) { return low + (((high - low) * rest + 0x8000) >> 16); }

struct Axis16 {
    int cell;   // offset of the lower node
    int next;   // offset of the upper node (the lower one at the top end)
    int rest;   // 0 ... 65535
};

Axis16 Axis(WORD v, int domain, int stride)
{
    const int fk = ToFixedDomain(v * domain);
    const int cell = (fk >> 16) * stride;
    return Axis16{cell, v == 0xFFFF ? cell : cell + stride, fk & 0xFFFF};
}

const WORD* Table16(const LutInterpParams* p) { return static_cast<const WORD*>(p->table); }

void Lerp1In1Out16(const void* in, void* out, const LutInterpParams* p)
{
    const WORD v = *static_cast<const WORD*>(in);
    const WORD* t = Table16(p);
    WORD* o = static_cast<WORD*>(out);
    if (v == 0xFFFF) {
        *o = t[p->domain[0]];
        return;
    }
    const Axis16 a = Axis(v, p->domain[0], 1);
    *o = static_cast<WORD>(LinearStep16(t[a.cell], t[a.next], a.rest));
}

void Lerp1In16(const void* in, void* out, const LutInterpParams* p)
{
    const WORD v = *static_cast<const WORD*>(in);
    const WORD* t = Table16(p);
    WORD* o = static_cast<WORD*>(out);
    const Axis16 a = Axis(v, p->domain[0], p->outputs);
    for (int k = 0; k < p->outputs; ++k)
        o[k] = static_cast<WORD>(LinearStep16(t[a.cell + k], t[a.next + k], a.rest));
}

void Trilinear16(const void* in, void* out, const LutInterpParams* p)
{
    const WORD* v = static_cast<const WORD*>(in);
    const WORD* t = Table16(p);
    WORD* o = static_cast<WORD*>(out);
    const Axis16 x = Axis(v[0], p->domain[0], p->strides[2]);
    const Axis16 y = Axis(v[1], p->domain[1], p->strides[1]);
    const Axis16 z = Axis(v[2], p->domain[2], p->strides[0]);
    for (int k = 0; k < p->outputs; ++k) {
        auto at = [&](int X, int Y, int Z) { return static_cast<int>(t[X + Y + Z + k]); };
        const int x00 = LinearStep16(at(x.cell, y.cell, z.cell), at(x.next, y.cell, z.cell), x.rest);
        const int x10 = LinearStep16(at(x.cell, y.next, z.cell), at(x.next, y.next, z.cell), x.rest);
        const int x01 = LinearStep16(at(x.cell, y.cell, z.next), at(x.next, y.cell, z.next), x.rest);
        const int x11 = LinearStep16(at(x.cell, y.next, z.next), at(x.next, y.next, z.next), x.rest);
        const int xy0 = LinearStep16(x00, x10, y.rest);
        const int xy1 = LinearStep16(x01, x11, y.rest);
        o[k] = static_cast<WORD>(LinearStep16(xy0, xy1, z.rest));
    }
}

// The three edge differences of the tetrahedron that holds the point, by
// the order of the rests. `at(dx, dy, dz)` reads the upper (1) or lower (0)
// node along each input.
template <typename T, typename R, typename At>
void TetrahedronEdges(R rx, R ry, R rz, At at, T c0, T* c1, T* c2, T* c3)
{
    if (rx >= ry && ry >= rz) {
        *c1 = at(1, 0, 0) - c0;
        *c2 = at(1, 1, 0) - at(1, 0, 0);
        *c3 = at(1, 1, 1) - at(1, 1, 0);
    } else if (rx >= rz && rz >= ry) {
        *c1 = at(1, 0, 0) - c0;
        *c2 = at(1, 1, 1) - at(1, 0, 1);
        *c3 = at(1, 0, 1) - at(1, 0, 0);
    } else if (rz >= rx && rx >= ry) {
        *c1 = at(1, 0, 1) - at(0, 0, 1);
        *c2 = at(1, 1, 1) - at(1, 0, 1);
        *c3 = at(0, 0, 1) - c0;
    } else if (ry >= rx && rx >= rz) {
        *c1 = at(1, 1, 0) - at(0, 1, 0);
        *c2 = at(0, 1, 0) - c0;
        *c3 = at(1, 1, 1) - at(1, 1, 0);
    } else if (ry >= rz && rz >= rx) {
        *c1 = at(1, 1, 1) - at(0, 1, 1);
        *c2 = at(0, 1, 0) - c0;
        *c3 = at(0, 1, 1) - at(0, 1, 0);
    } else if (rz >= ry && ry >= rx) {
        *c1 = at(1, 1, 1) - at(0, 1, 1);
        *c2 = at(0, 1, 1) - at(0, 0, 1);
        *c3 = at(0, 0, 1) - c0;
    } else {
        *c1 = *c2 = *c3 = 0;
    }
}

void Tetrahedral16(const void* in, void* out, const LutInterpParams* p)
{
    const WORD* v = static_cast<const WORD*>(in);
    const WORD* t = Table16(p);
    WORD* o = static_cast<WORD*>(out);
    const Axis16 x = Axis(v[0], p->domain[0], p->strides[2]);
    const Axis16 y = Axis(v[1], p->domain[1], p->strides[1]);
    const Axis16 z = Axis(v[2], p->domain[2], p->strides[0]);
    for (int k = 0; k < p->outputs; ++k) {
        auto at = [&](int dx, int dy, int dz) {
            return static_cast<int64_t>(t[(dx ? x.next : x.cell) + (dy ? y.next : y.cell) + (dz ? z.next : z.cell) + k]);
        };
        const int64_t c0 = at(0, 0, 0);
        int64_t c1, c2, c3;
        TetrahedronEdges(x.rest, y.rest, z.rest, at, c0, &c1, &c2, &c3);
        const int64_t s = c1 * x.rest + c2 * y.rest + c3 * z.rest;
        o[k] = static_cast<WORD>(c0 + ((s + (s + 32767) / 65535 + 0x8000) >> 16));
    }
}

// A record for the inputs after the first, over one plane of the table.
LutInterpParams PlaneRecord(const LutInterpParams* p, int planeOffset, LutKernel kernel)
{
    LutInterpParams sub = *p;
    sub.inputs = p->inputs - 1;
    for (int k = 0; k + 1 < p->inputs; ++k) {
        sub.gridPoints[k] = p->gridPoints[k + 1];
        sub.domain[k] = p->domain[k + 1];
    }
    sub.table = static_cast<const char*>(p->table) +
                planeOffset * static_cast<int>((p->flags & kLutFloat) ? sizeof(float) : sizeof(WORD));
    sub.kernel = kernel;
    return sub;
}

// ---- float ---------------------------------------------------------------

// floor without the library call.
int FloorToInt(float x)
{
    int i = static_cast<int>(x);
    return static_cast<float>(i) > x ? i - 1 : i;
}

// 0 ... 1; NaN counts as 0.
float Clamp01(float v) { return !(v > 0.0f) ? 0.0f : v > 1.0f ? 1.0f : v; }

struct AxisF {
    int cell;
    int next;
    float rest;
};

AxisF AxisFloat(float v, int domain, int stride)
{
    const float x = v * static_cast<float>(domain);
    const int cell = FloorToInt(x);
    return AxisF{cell * stride, v >= 1.0f ? cell * stride : (cell + 1) * stride, x - static_cast<float>(cell)};
}

const float* TableF(const LutInterpParams* p) { return static_cast<const float*>(p->table); }

float LinearStepF(float low, float high, float rest) { return low + (high - low) * rest; }

// One input: the top end gives the last node; else floor and ceiling.
void Lerp1InAnyFloat(float v, float* o, const LutInterpParams* p)
{
    const float* t = TableF(p);
    const int n = p->outputs;
    if (v >= 1.0f) {
        for (int k = 0; k < n; ++k)
            o[k] = t[p->domain[0] * n + k];
        return;
    }
    const float x = v * static_cast<float>(p->domain[0]);
    const int cell = FloorToInt(x);
    const int next = static_cast<float>(cell) == x ? cell : cell + 1;
    for (int k = 0; k < n; ++k)
        o[k] = LinearStepF(t[cell * n + k], t[next * n + k], x - static_cast<float>(cell));
}

void Lerp1In1OutFloat(const void* in, void* out, const LutInterpParams* p)
{
    Lerp1InAnyFloat(*static_cast<const float*>(in), static_cast<float*>(out), p);
}

void Lerp1InFloat(const void* in, void* out, const LutInterpParams* p)
{
    Lerp1InAnyFloat(*static_cast<const float*>(in), static_cast<float*>(out), p);
}

void TrilinearFloat(const void* in, void* out, const LutInterpParams* p)
{
    const float* v = static_cast<const float*>(in);
    const float* t = TableF(p);
    float* o = static_cast<float*>(out);
    const AxisF x = AxisFloat(Clamp01(v[0]), p->domain[0], p->strides[2]);
    const AxisF y = AxisFloat(Clamp01(v[1]), p->domain[1], p->strides[1]);
    const AxisF z = AxisFloat(Clamp01(v[2]), p->domain[2], p->strides[0]);
    for (int k = 0; k < p->outputs; ++k) {
        auto at = [&](int X, int Y, int Z) { return t[X + Y + Z + k]; };
        const float x00 = LinearStepF(at(x.cell, y.cell, z.cell), at(x.next, y.cell, z.cell), x.rest);
        const float x10 = LinearStepF(at(x.cell, y.next, z.cell), at(x.next, y.next, z.cell), x.rest);
        const float x01 = LinearStepF(at(x.cell, y.cell, z.next), at(x.next, y.cell, z.next), x.rest);
        const float x11 = LinearStepF(at(x.cell, y.next, z.next), at(x.next, y.next, z.next), x.rest);
        o[k] = LinearStepF(LinearStepF(x00, x10, y.rest), LinearStepF(x01, x11, y.rest), z.rest);
    }
}

void TetrahedralFloat(const void* in, void* out, const LutInterpParams* p)
{
    const float* v = static_cast<const float*>(in);
    const float* t = TableF(p);
    float* o = static_cast<float*>(out);
    const AxisF x = AxisFloat(Clamp01(v[0]), p->domain[0], p->strides[2]);
    const AxisF y = AxisFloat(Clamp01(v[1]), p->domain[1], p->strides[1]);
    const AxisF z = AxisFloat(Clamp01(v[2]), p->domain[2], p->strides[0]);
    for (int k = 0; k < p->outputs; ++k) {
        auto at = [&](int dx, int dy, int dz) {
            return t[(dx ? x.next : x.cell) + (dy ? y.next : y.cell) + (dz ? z.next : z.cell) + k];
        };
        const float c0 = at(0, 0, 0);
        float c1, c2, c3;
        TetrahedronEdges(x.rest, y.rest, z.rest, at, c0, &c1, &c2, &c3);
        o[k] = c0 + c1 * x.rest + c2 * y.rest + c3 * z.rest;
    }
}

// The two value kinds, for the kernels whose steps are the same in both.
struct Fixed16 {
    using T = WORD;
    static Axis16 AxisOf(WORD v, int domain, int stride) { return Axis(v, domain, stride); }
    static WORD Step(int low, int high, const Axis16& a) { return static_cast<WORD>(LinearStep16(low, high, a.rest)); }
};

struct Float32 {
    using T = float;
    static AxisF AxisOf(float v, int domain, int stride) { return AxisFloat(v, domain, stride); }
    static float Step(float low, float high, const AxisF& a) { return LinearStepF(low, high, a.rest); }
};

// Two inputs: along the first, then the second.
template <typename Kind>
void BilinearKernel(const void* in, void* out, const LutInterpParams* p)
{
    using T = typename Kind::T;
    const T* v = static_cast<const T*>(in);
    const T* t = static_cast<const T*>(p->table);
    T* o = static_cast<T*>(out);
    const auto x = Kind::AxisOf(v[0], p->domain[0], p->strides[1]);
    const auto y = Kind::AxisOf(v[1], p->domain[1], p->strides[0]);
    for (int k = 0; k < p->outputs; ++k) {
        const T dx0 = Kind::Step(t[x.cell + y.cell + k], t[x.next + y.cell + k], x);
        const T dx1 = Kind::Step(t[x.cell + y.next + k], t[x.next + y.next + k], x);
        o[k] = Kind::Step(dx0, dx1, y);
    }
}

// Four to eight inputs: the first input picks two neighbouring planes, the
// kernel for one input fewer evaluates both, a linear step joins them.
template <typename Kind, LutKernel Lower>
void EvalPlanes(const void* in, void* out, const LutInterpParams* p)
{
    using T = typename Kind::T;
    const T* v = static_cast<const T*>(in);
    T* o = static_cast<T*>(out);
    const auto first = Kind::AxisOf(v[0], p->domain[0], p->strides[p->inputs - 1]);
    T low[kLutMaxPlaneOutputs], high[kLutMaxPlaneOutputs];
    const LutInterpParams lowPlane = PlaneRecord(p, first.cell, Lower);
    const LutInterpParams highPlane = PlaneRecord(p, first.next, Lower);
    Lower(v + 1, low, &lowPlane);
    Lower(v + 1, high, &highPlane);
    for (int k = 0; k < p->outputs; ++k)
        o[k] = Kind::Step(low[k], high[k], first);
}

constexpr LutKernel kEval4In16 = EvalPlanes<Fixed16, Tetrahedral16>;
constexpr LutKernel kEval5In16 = EvalPlanes<Fixed16, kEval4In16>;
constexpr LutKernel kEval6In16 = EvalPlanes<Fixed16, kEval5In16>;
constexpr LutKernel kEval7In16 = EvalPlanes<Fixed16, kEval6In16>;
constexpr LutKernel kEval8In16 = EvalPlanes<Fixed16, kEval7In16>;
constexpr LutKernel kEval4InFloat = EvalPlanes<Float32, TetrahedralFloat>;
constexpr LutKernel kEval5InFloat = EvalPlanes<Float32, kEval4InFloat>;
constexpr LutKernel kEval6InFloat = EvalPlanes<Float32, kEval5InFloat>;
constexpr LutKernel kEval7InFloat = EvalPlanes<Float32, kEval6InFloat>;
constexpr LutKernel kEval8InFloat = EvalPlanes<Float32, kEval7InFloat>;

} // namespace

LutKernel SelectLutInterpolator(int inputs, int outputs, DWORD flags)
{
    const bool isFloat = (flags & kLutFloat) != 0;
    if (inputs >= 4 && outputs >= kLutMaxPlaneOutputs)
        return nullptr;
    switch (inputs) {
    case 1:
        if (outputs == 1)
            return isFloat ? Lerp1In1OutFloat : Lerp1In1Out16;
        return isFloat ? Lerp1InFloat : Lerp1In16;
    case 2: return isFloat ? BilinearKernel<Float32> : BilinearKernel<Fixed16>;
    case 3:
        if (flags & kLutTrilinear)
            return isFloat ? TrilinearFloat : Trilinear16;
        return isFloat ? TetrahedralFloat : Tetrahedral16;
    case 4: return isFloat ? kEval4InFloat : kEval4In16;
    case 5: return isFloat ? kEval5InFloat : kEval5In16;
    case 6: return isFloat ? kEval6InFloat : kEval6In16;
    case 7: return isFloat ? kEval7InFloat : kEval7In16;
    case 8: return isFloat ? kEval8InFloat : kEval8In16;
    default: return nullptr;
    }
}

LutInterpParams* CreateLutInterpParamsEx(const int* gridPoints, int inputs, int outputs, const void* table, DWORD flags)
{
    if (inputs > kLutMaxInputs) {
        DebugTrace(L"Too many input channels (%d channels, max=%d)", inputs, kLutMaxInputs);
        return nullptr;
    }
    if (inputs < 1 || outputs < 1 || !gridPoints)
        return nullptr;
    for (int k = 0; k < inputs; ++k)
        if (gridPoints[k] < 2)
            return nullptr;
    auto* p = static_cast<LutInterpParams*>(std::calloc(1, sizeof(LutInterpParams)));
    if (!p)
        return nullptr;
    p->flags = flags;
    p->inputs = inputs;
    p->outputs = outputs;
    p->table = table;
    for (int k = 0; k < inputs; ++k) {
        p->gridPoints[k] = gridPoints[k];
        p->domain[k] = gridPoints[k] - 1;
    }
    p->strides[0] = outputs;
    for (int k = 1; k < inputs; ++k)
        p->strides[k] = p->strides[k - 1] * gridPoints[inputs - k];
    p->kernel = SelectLutInterpolator(inputs, outputs, flags);
    if (!p->kernel) {
        DebugTrace(L"Unsupported interpolation (%d->%d channels)", inputs, outputs);
        std::free(p);
        return nullptr;
    }
    return p;
}

LutInterpParams* CreateLutInterpParams(int gridPoints, int inputs, int outputs, const void* table, DWORD flags)
{
    int grid[kLutMaxInputs];
    for (int& g : grid)
        g = gridPoints;
    return CreateLutInterpParamsEx(grid, inputs, outputs, table, flags);
}

void FreeLutInterpParams(LutInterpParams* params) { std::free(params); }

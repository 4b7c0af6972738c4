#include "imaging/filters/resample/EdgeDirectedRefine.h"

#include "imaging/filters/resample/ResampleTables.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The quantities that differ between the byte and the word kernel.
struct Scale {
    float threshold;      // contrast threshold before the colour divisor
    float levelBase;      // added to (1.2 (F - 2))^2
    float levelSoft;      // times (0.5 - h) when h < 0.5
    float edgeLevel;      // E before the sharpness correction
    float edgeFloor;
    float curvature;      // V divisor
    float coherence;      // S1 divisor
    bool integerWeights;  // bytes: weights x 1024, products scaled by 2^-20
};

constexpr Scale kBytes{24, 64, 128, 48, 24, 384, 144, true};
constexpr Scale kWords{6144, 16384, 32768, 12288, 6144, 98304, 36864, false};

double QuadraticBSpline(double d)
{
    d = std::fabs(d);
    if (d < 0.5)
        return 0.75 - d * d;
    if (d < 1.5)
        return 0.5 * (1.5 - d) * (1.5 - d);
    return 0;
}

// A weight as the kernel keeps it: bytes in 1/1024, words as floats.
double Kept(double weight, const Scale& scale)
{
    return scale.integerWeights ? static_cast<double>(static_cast<INT>(weight * 1024 + 0.5)) : weight;
}

double LanczosAt(double distance, const Scale& scale)
{
    const auto index = static_cast<size_t>(distance * 256);
    if (index > 737)
        return 0;
    const ResampleTables& t = GetResampleTables();
    return scale.integerWeights ? t.lanczosFixed[index] : t.lanczosFloat[index];
}

// Per destination column (or row): the centre, the B-spline weights of
// centre - 1, centre, centre + 1, the Lanczos weights of centre - 2 ...
// centre + 2 and of the sixth tap, and the offset from the centre.
struct Axis {
    LONG centre = 0;
    LONG sixth = 0;
    double offset = 0;
    double spline[3] = {};
    double lanczos[6] = {};  // taps -2 ... +2, then the sixth
};

Axis AxisAt(LONG i, LONG sourceSize, LONG destinationSize, const Scale& scale)
{
    Axis a;
    const float f = static_cast<float>(sourceSize) / static_cast<float>(destinationSize);
    const float u = static_cast<float>(i) * f + (f - 1.0f) / 2.0f;
    a.centre = std::clamp<LONG>(static_cast<LONG>(std::floor(u + 0.5f)), 0, sourceSize - 1);
    const double c = a.centre;
    const double before = std::fabs(u - (c - 1)), at = std::fabs(u - c), after = std::fabs(u - (c + 1));
    a.offset = u - c;
    a.spline[0] = Kept(QuadraticBSpline(before), scale);
    a.spline[1] = Kept(QuadraticBSpline(at), scale);
    a.spline[2] = Kept(QuadraticBSpline(after), scale);
    a.sixth = std::clamp<LONG>(before >= after ? a.centre + 3 : a.centre - 3, 0, sourceSize - 1);
    const double distances[6] = {before + 1, before, at, after, after + 1, std::min(before, after) + 2};
    for (int k = 0; k < 6; ++k)
        a.lanczos[k] = LanczosAt(distances[k], scale);
    return a;
}

template <typename Sample>
class Refiner {
public:
    Refiner(const RefineJob& job, const Scale& scale) : job_(job), scale_(scale), product_(scale.integerWeights ? 1.0 / (1 << 20) : 1.0)
    {
        const BITMAP& s = job.cubic.source;
        const BITMAP& d = job.cubic.destination;
        columns_.reserve(static_cast<size_t>(d.bmWidth));
        for (LONG x = 0; x < d.bmWidth; ++x)
            columns_.push_back(AxisAt(x, s.bmWidth, d.bmWidth, scale));
        const float h = job.cubic.sharpness;
        edge_ = std::max(scale.edgeFloor, h < 0.5f ? scale.edgeLevel - 48.0f * (0.5f - h) : scale.edgeLevel);
        soft_ = h < 0.5f ? scale.levelSoft * (0.5f - h) : 0.0f;
    }

    int Run()
    {
        const BITMAP& d = job_.cubic.destination;
        const LONG last = std::min(job_.lastRow, d.bmHeight - 1);
        for (LONG y = last; y > last - job_.rowCount && y >= 0; --y) {
            RefineRow(y);
            if (job_.cubic.progress &&
                !job_.cubic.progress(job_.cubic.context, static_cast<DWORD>(5 * d.bmHeight - 4 * y),
                                     static_cast<DWORD>(5 * d.bmHeight)))
                break;
        }
        return 0;
    }

private:
    static constexpr int kSamples = sizeof(Sample) == 1 ? 3 : 4;
    // Memory order of red, green, blue within a pixel.
    static constexpr int kRed = sizeof(Sample) == 1 ? 2 : 0;
    static constexpr int kBlue = 2 - kRed;

    double SourceAt(LONG x, LONG y, int channel) const
    {
        const BITMAP& s = job_.cubic.source;
        x = std::clamp<LONG>(x, 0, s.bmWidth - 1);
        y = std::clamp<LONG>(y, 0, s.bmHeight - 1);
        const auto* row = static_cast<const BYTE*>(s.bmBits) + static_cast<SIZE_T>(s.bmWidthBytes) * y;
        return reinterpret_cast<const Sample*>(row)[static_cast<SIZE_T>(x) * kSamples + channel];
    }

    // The 5 x 5 neighbourhood of one channel around (r, c) and what
    // depends on it alone: the 3 x 3 extremes and the level L.
    struct Neighbourhood {
        double s[5][5];
        double maximum, minimum, level;
    };

    Neighbourhood Gather(LONG c, LONG r, int channel) const
    {
        Neighbourhood n{};
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i)
                n.s[j][i] = SourceAt(c + i - 2, r + j - 2, channel);
        n.maximum = n.minimum = n.s[2][2];
        for (int j = 1; j <= 3; ++j)
            for (int i = 1; i <= 3; ++i) {
                n.maximum = std::max(n.maximum, n.s[j][i]);
                n.minimum = std::min(n.minimum, n.s[j][i]);
            }
        int flat = 0;
        for (const auto& row : n.s)
            for (double v : row)
                flat += v == n.maximum || v == n.minimum;
        const double spread = 1.2 * (flat - 2);
        n.level = spread * spread + scale_.levelBase + soft_;
        return n;
    }

    // The quadratic B-spline value of the 5 x 5 samples at (px, py).
    double SplinePoint(const Neighbourhood& n, double px, double py) const
    {
        const LONG ci = static_cast<LONG>(std::round(px)), ri = static_cast<LONG>(std::round(py));
        double sum = 0;
        for (int b = -1; b <= 1; ++b)
            for (int a = -1; a <= 1; ++a) {
                const double w = Kept(QuadraticBSpline(px - (ci + a)), scale_) *
                                 Kept(QuadraticBSpline(py - (ri + b)), scale_) * product_;
                sum += w * n.s[std::clamp<LONG>(ri + b, 0, 4)][std::clamp<LONG>(ci + a, 0, 4)];
            }
        return sum;
    }

    double Refine(const Neighbourhood& n, const Axis& col, const Axis& row, LONG c, LONG r, int channel, double z,
                  double threshold) const
    {
        // Gradients two samples apart, weighted by the B-splines.
        double gx = 0, gy = 0, p = 0, q = 0;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const double w = row.spline[j] * col.spline[i] * product_;
                const double across = n.s[1 + j][2 + i] - n.s[1 + j][i];
                const double down = n.s[2 + j][1 + i] - n.s[j][1 + i];
                gx += w * std::fabs(across);
                gy += w * std::fabs(down);
                p += w * across;
                q += w * down;
            }
        const double g = PythagoreanSum(static_cast<float>(gx), static_cast<float>(gy));
        if (g <= threshold)
            return z;
        double lanczos = 0;
        for (int j = 0; j < 6; ++j) {
            const LONG sy = j < 5 ? r + j - 2 : row.sixth;
            for (int i = 0; i < 6; ++i) {
                const LONG sx = i < 5 ? c + i - 2 : col.sixth;
                lanczos += row.lanczos[j] * col.lanczos[i] * product_ * SourceAt(sx, sy, channel);
            }
        }
        double w = g >= n.level ? lanczos : z + (g - threshold) / (n.level - threshold) * (lanczos - z);
        double signedX = gx, signedY = gy;
        if (g > edge_) {
            const double pSigned = p, nSigned = -q;
            signedX = pSigned, signedY = nSigned;
            const double coherent = PythagoreanSum(static_cast<float>(pSigned), static_cast<float>(nSigned));
            if (coherent > edge_)
                w = AlongTheEdge(n, col, row, pSigned, nSigned, coherent, g, w);
        }
        if (w > n.maximum) {
            const double pull = std::min<double>(
                PythagoreanSum(static_cast<float>(signedX / (gx + 1)), static_cast<float>(signedY / (gy + 1))), 1.0);
            w += pull * (n.maximum - w);
        }
        return w;
    }

    double AlongTheEdge(const Neighbourhood& n, const Axis& col, const Axis& row, double p, double q, double c,
                        double g, double w) const
    {
        double along, across;  // (R, Q)
        if (std::fabs(q) < 0.000001) {
            along = p > 0 ? 1.0 : -1.0, across = 0;
        } else if (std::fabs(p) < 0.000001) {
            along = 0, across = 1;
        } else {
            const double length = PythagoreanSum(static_cast<float>(std::fabs(p)), static_cast<float>(std::fabs(q)));
            along = std::fabs(p) / length, across = std::fabs(q) / length;
            if ((p < 0) != (q < 0))
                along = -along;
        }
        double points[3][3];  // [j + 1][i + 1]
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i)
                points[j + 1][i + 1] = SplinePoint(n, 2 + col.offset + i * across - j * along,
                                                   2 + row.offset + i * along + j * across);
        const double v = std::min(std::fabs(2 * points[1][1] - points[1][0] - points[1][2]) / scale_.curvature, 1.0);
        const double s1 = std::min(c / scale_.coherence + v, 1.0);
        const double middle = v + 1.0 / 3.0, side = (1 - middle) / 2;
        const double s2 = job_.cubic.sharpness / 3.0 + 1 + s1 + v;
        auto line = [&](int j) { return side * points[j][0] + middle * points[j][1] + side * points[j][2]; };
        const double resampled = s2 * line(1) + (1 - s2) / 2 * (line(0) + line(2));
        const double ratio = c / g;
        const double u = ratio * ratio * ratio * ratio * s1;
        return u < 1 ? w + u * (resampled - w) : resampled;
    }

    void RefineRow(LONG y)
    {
        const BITMAP& s = job_.cubic.source;
        const BITMAP& d = job_.cubic.destination;
        const Axis row = AxisAt(y, s.bmHeight, d.bmHeight, scale_);
        auto* out = reinterpret_cast<Sample*>(static_cast<BYTE*>(d.bmBits) + static_cast<SIZE_T>(d.bmWidthBytes) * y);
        LONG cachedCentre = -1;
        Neighbourhood cache[3];
        for (LONG x = 0; x < d.bmWidth; ++x) {
            const Axis& col = columns_[static_cast<size_t>(x)];
            if (col.centre != cachedCentre) {
                for (int ch = 0; ch < 3; ++ch)
                    cache[ch] = Gather(col.centre, row.centre, ch);
                cachedCentre = col.centre;
            }
            Sample* pixel = out + static_cast<SIZE_T>(x) * kSamples;
            const int shift = sizeof(Sample) == 1 ? 0 : 8;
            const float divisor = job_.colourRegion
                                      ? ColourRegionDivisor(pixel[kRed] >> shift, pixel[1] >> shift, pixel[kBlue] >> shift)
                                      : 3.0f;
            const double threshold = scale_.threshold / divisor;
            for (int ch = 0; ch < 3; ++ch) {
                const Neighbourhood& n = cache[ch];
                if (n.maximum - n.minimum <= threshold)
                    continue;
                const double w = Refine(n, col, row, col.centre, row.centre, ch, pixel[ch], threshold);
                pixel[ch] = Write(w);
            }
        }
    }

    static Sample Write(double w)
    {
        if constexpr (sizeof(Sample) == 1) {
            const double v = std::trunc(w + 0.5);
            return static_cast<Sample>(w < 1 ? 0.0 : std::min(v, 255.0));
        } else {
            return static_cast<Sample>(w <= 0 ? 0.0 : std::min(std::trunc(w), 65535.0));
        }
    }

    const RefineJob& job_;
    const Scale& scale_;
    double product_;
    std::vector<Axis> columns_;
    float edge_ = 0;
    float soft_ = 0;
};

bool SizesUsable(const RefineJob& job)
{
    const BITMAP& s = job.cubic.source;
    const BITMAP& d = job.cubic.destination;
    return s.bmWidth > 7 && s.bmHeight > 7 && d.bmWidth > 7 && d.bmHeight > 7 && s.bmBits && d.bmBits;
}

} // namespace

float PythagoreanSum(float a, float b)
{
    float p = std::max(std::fabs(a), std::fabs(b));
    float q = std::min(std::fabs(a), std::fabs(b));
    if (p < 0.01f)
        return p;
    for (;;) {
        const float ratio = q / p;
        const float r = ratio * ratio;
        if (r < 0.01f)
            return p;
        const float s = r / (4 + r);
        q *= s;
        p *= 2 * s + 1;
    }
}

float ColourRegionDivisor(int red, int green, int blue)
{
    const auto& t = GetResampleTables().logarithm;
    const int a = t[static_cast<size_t>(red & 255)] - t[static_cast<size_t>(green & 255)];
    if (a > 130)
        return 3.0f;
    const int b = t[static_cast<size_t>(blue & 255)] - (t[static_cast<size_t>(green & 255)] + t[static_cast<size_t>(red & 255)]) / 2;
    const float rho = PythagoreanSum(static_cast<float>(a), static_cast<float>(b));
    const double theta = std::atan2(a, b) * 180.0 / std::numbers::pi;
    if (rho < 5 || rho > 130 || theta < 110 || theta > 170)
        return 3.0f;
    const bool core = (rho >= 10 && rho <= 60 && theta >= 120 && theta <= 150) ||
                      (rho >= 20 && rho <= 120 && theta >= 140 && theta <= 160);
    return core ? 1.0f : 1.5f;
}

int RefineEnlargement8(const RefineJob& job)
{
    if (!SizesUsable(job))
        return 1;
    return Refiner<BYTE>(job, kBytes).Run();
}

int RefineEnlargement16(const RefineJob& job)
{
    if (!SizesUsable(job))
        return 1;
    return Refiner<WORD>(job, kWords).Run();
}

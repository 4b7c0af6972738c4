#include "imaging/levels/ToneLevels.h"

#include "imaging/buffer/DIB.h"
#include "imaging/levels/ExposureCurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

// Reports (context, percent, 100) whenever the percentage of rows done
// grows; false when the callback cancels.
class RowProgress {
public:
    RowProgress(ImagingProgressCallback progress, void* context, LONG rows)
        : progress_(progress), context_(context), rows_(rows)
    {
    }
    bool RowDone(LONG done)
    {
        const int percent = static_cast<int>(100LL * done / rows_);
        if (!progress_ || percent <= last_)
            return true;
        last_ = percent;
        return progress_(context_, static_cast<DWORD>(percent), 100) != 0;
    }

private:
    ImagingProgressCallback progress_;
    void* context_;
    LONG rows_;
    int last_ = 0;
};

int ClampToScale(double value, int scale)
{
    if (!(value > 0))  // also NaN
        return 0;
    return static_cast<int>(std::min<double>(std::trunc(value + 0.5), scale));
}

// One entry of the tone curve for input level x at entry index i.
double ToneEntry(const ToneLevels& levels, double x, int i, int scale)
{
    const double c = scale;
    const double d = levels.FillLight;
    const double e = d > 0 ? 20 * d * d + 1 : d == 0 ? 1.0 : 0.01;
    const double k = std::log(e);
    double m = x / c;
    if (d < 0)
        m = m + (std::log((e - 1) * m + 1) / k - m) * (-0.3 * d);
    double o = (m * c - levels.BlackPoint) * c / (levels.WhitePoint - levels.BlackPoint);
    o = o + (((std::sin((i - c / 2) * std::numbers::pi / c) + 1) * c / 2) - o) * levels.Contrast * 0.02 +
        levels.Brightness * c * 0.01;
    // Below black every later step keeps the level at or below 0, where it
    // ends anyway; clamping first keeps the powers real.
    o = std::max(o, 0.0);
    const double factor = std::pow(2.0, levels.Exposure);
    if (factor != 1)
        o = ExposureCurveWith(o / c, factor, 500, 3) * c;
    if (1 / levels.Gamma != 1)
        o = std::pow(o / c, 1 / levels.Gamma) * c;
    if (d > 0)
        o = std::log((o / c) * (e - 1) + 1) / k * c;
    return o;
}

bool SameGeometry(const CDIBPtr& source, const CDIBPtr& result)
{
    return result && result->GetHeader() && result->GetBitCount() == source->GetBitCount() &&
           result->GetWidth() == source->GetWidth() && result->GetHeight() == source->GetHeight();
}

// Saturation around a weighted grey: weights of (1 - s) in 1/256.
struct Saturation {
    explicit Saturation(double fillLight)
        : s(fillLight >= 0 ? 1 + 0.4 * fillLight : 1 - 0.2 * fillLight),
          wb(static_cast<int>((1 - s) * 21)), wg(static_cast<int>((1 - s) * 156)), wr(static_cast<int>((1 - s) * 79))
    {
    }
    double s;
    int wb, wg, wr;
};

template <typename Sample>
void WarnClipped(const Sample* source, Sample* result, int full)
{
    // Channels are in memory order; red is 2 for bytes and 0 for words.
    constexpr int red = sizeof(Sample) == 1 ? 2 : 0;
    constexpr int blue = 2 - red;
    bool bright = false, dark = false;
    for (int c = 0; c < 3; ++c) {
        bright = bright || (result[c] == full && source[c] != full);
        dark = dark || (result[c] == 0 && source[c] != 0);
    }
    if (bright || dark) {
        result[red] = static_cast<Sample>(bright ? full : 0);
        result[1] = static_cast<Sample>(bright ? 0 : full);
        result[blue] = 0;
    }
}

} // namespace

bool ApplyToneLevels(const CDIBPtr& source, const CDIBPtr& result, const ToneLevels& levels,
                     ImagingProgressCallback progress, void* context, bool clipWarning)
{
    if (!source || !source->GetHeader() || !SameGeometry(source, result))
        return false;
    const int bits = source->GetBitCount();
    if ((bits != 8 && bits != 16 && bits != 24 && bits != 32 && bits != 64) || levels.BlackPoint >= levels.WhitePoint)
        return false;
    const bool words = bits == 16 || bits == 64;
    const int scale = words ? 65535 : 255;
    int entries = words ? 65536 : 256;
    const bool paletted = bits == 8 && source->GetColorCount() > 0 && source->GetColorTable();
    const RGBQUAD* palette = paletted ? source->GetColorTable() : nullptr;
    if (paletted)
        entries = std::min(source->GetColorCount(), 256);
    std::vector<int> table(words ? 65536 : 256, 0);
    for (int i = 0; i < entries; ++i) {
        const double x = palette ? palette[i].rgbGreen : i;
        table[i] = ClampToScale(ToneEntry(levels, x, i, scale), scale);
    }
    if (bits == 8) {
        RGBQUAD* ramp = result->GetColorTable();
        for (int i = 0; ramp && i < result->GetColorCount(); ++i)
            ramp[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    }
    const Saturation saturation(levels.FillLight);
    const LONG width = source->GetWidth(), height = source->GetHeight();
    RowProgress rows(progress, context, height);
    for (LONG y = 0; y < height; ++y) {
        const BYTE* in = source->GetRow(y);
        BYTE* out = result->GetRow(y);
        if (bits == 8) {
            for (LONG x = 0; x < width; ++x)
                out[x] = static_cast<BYTE>(table[in[x]]);
        } else if (bits == 16) {
            const auto* inWords = reinterpret_cast<const WORD*>(in);
            auto* outWords = reinterpret_cast<WORD*>(out);
            for (LONG x = 0; x < width; ++x)
                outWords[x] = static_cast<WORD>(table[inWords[x]]);
        } else if (bits == 64) {
            const auto* inWords = reinterpret_cast<const WORD*>(in);
            auto* outWords = reinterpret_cast<WORD*>(out);
            for (LONG x = 0; x < width; ++x) {
                const WORD* p = inWords + 4 * x;
                WORD* q = outWords + 4 * x;
                const int r = table[p[0]], g = table[p[1]], b = table[p[2]];
                if (saturation.s != 1) {
                    const int a = ((saturation.wb * b + saturation.wg * g + saturation.wr * r) * 256 + 32767) >> 16;
                    q[0] = static_cast<WORD>(std::clamp(static_cast<int>(r * saturation.s + a + 0.5), 0, 65535));
                    q[1] = static_cast<WORD>(std::clamp(static_cast<int>(g * saturation.s + a + 0.5), 0, 65535));
                    q[2] = static_cast<WORD>(std::clamp(static_cast<int>(b * saturation.s + a + 0.5), 0, 65535));
                } else {
                    q[0] = static_cast<WORD>(r), q[1] = static_cast<WORD>(g), q[2] = static_cast<WORD>(b);
                }
                q[3] = p[3];
                if (clipWarning)
                    WarnClipped(p, q, 65535);
            }
        } else {
            const int step = bits / 8;
            for (LONG x = 0; x < width; ++x) {
                const BYTE* p = in + static_cast<SIZE_T>(x) * step;
                BYTE* q = out + static_cast<SIZE_T>(x) * step;
                const int b = table[p[0]], g = table[p[1]], r = table[p[2]];
                if (saturation.s != 1) {
                    const int a = (saturation.wb * b + saturation.wg * g + saturation.wr * r + 127) >> 8;
                    q[0] = static_cast<BYTE>(std::clamp(static_cast<int>(b * saturation.s + a + 0.5), 0, 255));
                    q[1] = static_cast<BYTE>(std::clamp(static_cast<int>(g * saturation.s + a + 0.5), 0, 255));
                    q[2] = static_cast<BYTE>(std::clamp(static_cast<int>(r * saturation.s + a + 0.5), 0, 255));
                } else {
                    q[0] = static_cast<BYTE>(b), q[1] = static_cast<BYTE>(g), q[2] = static_cast<BYTE>(r);
                }
                if (step == 4)
                    q[3] = p[3];
                if (clipWarning)
                    WarnClipped(p, q, 255);
            }
        }
        if (!rows.RowDone(y + 1))
            return false;
    }
    return true;
}

bool ApplyChannelLevels(const CDIBPtr& source, const CDIBPtr& result, const ToneLevels& red, const ToneLevels& green,
                        const ToneLevels& blue, ImagingProgressCallback progress, void* context, bool clipWarning)
{
    if (!source || !source->GetHeader() || !SameGeometry(source, result))
        return false;
    const int bits = source->GetBitCount();
    if (bits != 24 && bits != 32 && bits != 64)
        return false;
    // Memory order: blue, green, red for bytes; red, green, blue for words.
    const ToneLevels* channel[3] = {&blue, &green, &red};
    if (bits == 64)
        std::swap(channel[0], channel[2]);
    for (const ToneLevels* levels : channel)
        if (levels->BlackPoint >= levels->WhitePoint)
            return false;
    const int n = bits == 64 ? 65535 : 255;
    std::vector<int> tables[3];
    for (int c = 0; c < 3; ++c) {
        const ToneLevels& l = *channel[c];
        tables[c].resize(static_cast<size_t>(n) + 1);
        for (int i = 0; i <= n; ++i) {
            const double linear = (static_cast<double>(i - l.BlackPoint) * n / (l.WhitePoint - l.BlackPoint)) / n;
            const double o = linear <= 0 ? 0.0 : std::pow(linear, 1 / l.Gamma) * n;
            tables[c][static_cast<size_t>(i)] = ClampToScale(o, n);
        }
    }
    const LONG width = source->GetWidth(), height = source->GetHeight();
    const int redIndex = bits == 64 ? 0 : 2, blueIndex = 2 - redIndex;
    RowProgress rows(progress, context, height);
    for (LONG y = 0; y < height; ++y) {
        const BYTE* in = source->GetRow(y);
        BYTE* out = result->GetRow(y);
        for (LONG x = 0; x < width; ++x) {
            int samples[4], mapped[4];
            if (bits == 64) {
                WORD p[4];
                std::memcpy(p, in + 8 * static_cast<SIZE_T>(x), 8);
                std::copy(p, p + 4, samples);
            } else {
                const BYTE* p = in + static_cast<SIZE_T>(x) * (bits / 8);
                std::copy(p, p + 3, samples);
                samples[3] = bits == 32 ? p[3] : 0;
            }
            bool above = false, below = false;
            for (int c = 0; c < 3; ++c) {
                mapped[c] = tables[c][static_cast<size_t>(samples[c])];
                above = above || samples[c] > channel[c]->WhitePoint;
                below = below || samples[c] < channel[c]->BlackPoint;
            }
            mapped[3] = samples[3];
            if (clipWarning && (above || below)) {
                mapped[redIndex] = above ? n : 0;
                mapped[1] = above ? 0 : n;
                mapped[blueIndex] = 0;
            }
            if (bits == 64) {
                WORD q[4];
                for (int c = 0; c < 4; ++c)
                    q[c] = static_cast<WORD>(mapped[c]);
                std::memcpy(out + 8 * static_cast<SIZE_T>(x), q, 8);
            } else {
                BYTE* q = out + static_cast<SIZE_T>(x) * (bits / 8);
                for (int c = 0; c < bits / 8; ++c)
                    q[c] = static_cast<BYTE>(mapped[c]);
            }
        }
        if (!rows.RowDone(y + 1))
            return false;
    }
    return true;
}

#include "imaging/filters/gamma/GammaTable.h"

#include <cmath>

GammaTable::GammaTable() { Build(1.0); }

void GammaTable::Build(double gamma)
{
    if (!(gamma > 0))  // 0, negative or NaN
        gamma = 1.0;
    if (gamma == gamma_)
        return;
    gamma_ = gamma;
    const double e = 1.0 / gamma;
    // The constants are 1/255 and 1/31 as stored tables have always been
    // built: with them the products truncate just below some integers.
    for (int i = 0; i < 256; ++i)
        table8_[i] = static_cast<BYTE>(std::pow(i * 0.00392156862745098, e) * 255.0);
    for (int i = 0; i < 32; ++i)
        table5_[i] = static_cast<WORD>(std::pow(i * 0.03225806451612903, e) * 31.0);
}

void GammaTable::ApplyToQuads(BYTE* data, SIZE_T count) const
{
    for (SIZE_T i = 0; i < count; ++i, data += 4) {
        data[0] = table8_[data[0]];
        data[1] = table8_[data[1]];
        data[2] = table8_[data[2]];
    }
}

void GammaTable::ApplyRGB24InPlace(BYTE* data, SIZE_T count) const { ApplyRGB24(data, data, count); }

void GammaTable::ApplyRGB24(const BYTE* source, BYTE* destination, SIZE_T count) const
{
    for (SIZE_T i = 0; i < 3 * count; ++i)
        destination[i] = table8_[source[i]];
}

void GammaTable::Apply555(const WORD* source, WORD* destination, SIZE_T count) const
{
    for (SIZE_T i = 0; i < count; ++i) {
        const WORD w = source[i];
        destination[i] = static_cast<WORD>(table5_[(w >> 10) & 31] << 10 | table5_[(w >> 5) & 31] << 5 | table5_[w & 31]);
    }
}

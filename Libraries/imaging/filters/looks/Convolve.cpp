#include "imaging/filters/looks/Convolve.h"

#include "imaging/filters/looks/ConvolveParams.h"

#include <algorithm>
#include <cstring>

bool CConvolve::Render(const CDIB& source, CDIB& target, const CFilterParams& params)
{
    const auto* record = dynamic_cast<const CConvolveParams*>(&params);
    if (!record || record->Matrix.size() != 9)
        return false;
    const std::vector<INT>& k = record->Matrix;
    int divisor = record->DivisionFactor;
    if (divisor <= 1) {
        int sum = 0;
        for (INT v : k)
            sum += v;
        divisor = std::max(1, sum);
    }
    const LONG width = source.GetWidth(), height = source.GetHeight();
    for (LONG y = 0; y < height; ++y) {
        const BYTE* rows[3] = {source.GetRow(std::max<LONG>(y - 1, 0)), source.GetRow(y),
                               source.GetRow(std::min<LONG>(y + 1, height - 1))};
        BYTE* out = target.GetRow(y);
        const bool edgeRow = y == 0 || y == height - 1;
        for (LONG x = 0; x < width; ++x) {
            const bool edge = edgeRow || x == 0 || x == width - 1;
            for (int c = 0; c < 3; ++c) {
                if (edge && record->RestoreEdges) {
                    out[x * 3 + c] = rows[1][x * 3 + c];
                    continue;
                }
                int sum = 0;
                for (int j = 0; j < 3; ++j)
                    for (int i = 0; i < 3; ++i) {
                        const LONG sx = std::clamp<LONG>(x + i - 1, 0, width - 1);
                        sum += k[static_cast<size_t>(j * 3 + i)] * rows[j][sx * 3 + c];
                    }
                out[x * 3 + c] = static_cast<BYTE>(std::clamp(sum / divisor + record->Bias, 0, 255));
            }
        }
        if (!Continue(params, y + 1, height))
            return false;
    }
    return true;
}

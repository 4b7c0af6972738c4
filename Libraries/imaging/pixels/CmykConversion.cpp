#include "imaging/pixels/CmykConversion.h"

#include <new>

BYTE* MakeCmykClampTable()
{
    BYTE* table = new (std::nothrow) BYTE[512];
    if (!table)
        return nullptr;
    for (int i = 0; i < 512; ++i)
        table[i] = static_cast<BYTE>(i < 256 ? 0 : i - 256);
    return table;
}

void FreeCmykClampTable(BYTE* table) { delete[] table; }

void CmykToBgr24(const BYTE* clampTable, const BYTE* source, BYTE* destination, SIZE_T count, bool inverted,
                 bool planar)
{
    const SIZE_T inkStep = planar ? count : 1;
    const SIZE_T pixelStep = planar ? 1 : 4;
    for (SIZE_T i = 0; i < count; ++i) {
        const BYTE* pixel = source + i * pixelStep;
        int inks[4];
        for (int k = 0; k < 4; ++k) {
            const int ink = pixel[static_cast<SIZE_T>(k) * inkStep];
            inks[k] = inverted ? 255 - ink : ink;
        }
        const int black = inks[3];
        auto channel = [&](int ink) {
            const int v = black + (255 - black) * ink / 255;
            return static_cast<BYTE>(255 - clampTable[v + 255]);
        };
        destination[3 * i] = channel(inks[2]);
        destination[3 * i + 1] = channel(inks[1]);
        destination[3 * i + 2] = channel(inks[0]);
    }
}

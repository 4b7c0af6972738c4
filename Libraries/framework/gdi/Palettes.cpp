#include "framework/gdi/Palettes.h"

#include "framework/gdi/DeviceContext.h"
#include "framework/gdi/GdiObject.h"

#include <algorithm>

HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0 || palette->palNumEntries > 256)
        return nullptr;
    auto o = std::make_shared<GdiObject>();
    o->type = OBJ_PAL;
    o->paletteEntries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return GdiTable::Add(o);
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries)
{
    auto o = GdiTable::Find(palette, OBJ_PAL);
    if (!o)
        return 0;
    const UINT size = static_cast<UINT>(o->paletteEntries.size());
    if (!entries)
        return size;
    if (start >= size)
        return 0;
    const UINT n = std::min(count, size - start);
    std::copy_n(o->paletteEntries.begin() + start, n, entries);
    return n;
}

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors)
{
    auto dc = DcTable::Find(hdc);
    const BitmapObject* b = dc ? dc->Bitmap() : nullptr;
    if (!b || !b->isDibSection || !colors || start >= b->palette.size())
        return 0;
    const UINT n = std::min<UINT>(count, static_cast<UINT>(b->palette.size()) - start);
    std::copy_n(b->palette.begin() + start, n, colors);
    return n;
}

#include "imagingui/draw/RenderMetafile.h"

#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "imagingui/gdi/DibGdiForms.h"

CDIBPtr RenderMetafile(HENHMETAFILE metafile, LONG width, LONG height, COLORREF background)
{
    if (width <= 0 || height <= 0)
        return {};
    HDC screen = GetDC(nullptr);
    if (!screen)
        return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = bitmap ? CreateCompatibleDC(screen) : nullptr;
    ReleaseDC(nullptr, screen);
    if (!memory) {
        if (bitmap)
            DeleteObject(bitmap);
        return {};
    }
    HGDIOBJ old = SelectObject(memory, bitmap);
    const RECT all{0, 0, width + 10, height + 10};
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    PlayEnhMetaFile(memory, metafile, &all);
    SelectObject(memory, old);
    DeleteDC(memory);
    return CreateDIBFromHBITMAP(bitmap);
}

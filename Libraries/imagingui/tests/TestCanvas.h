#pragma once
// The drawing tests' target: a top-down 32-bit DIB section selected into
// a memory context.
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"

#include <string>
#include <utility>
#include <vector>

// A top-down 32-bit DIB section in a memory context, cleared to grey.
struct Canvas {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    DWORD* bits;
    int width;
    Canvas(int w, int h) : width(w)
    {
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* raw = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
        bits = static_cast<DWORD*>(raw);
        for (int i = 0; i < w * h; ++i)
            bits[i] = 0x808080;
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    DWORD At(int x, int y) const { return bits[y * width + x] & 0xFFFFFF; }
    // One letter per pixel, row by row, from the legend.
    std::string Picture(const std::vector<std::pair<DWORD, char>>& legend, int height) const
    {
        std::string text;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                char c = '?';
                for (const auto& [colour, letter] : legend)
                    if ((bits[y * width + x] & 0xFFFFFF) == colour)
                        c = letter;
                text += c;
            }
            text += '\n';
        }
        return text;
    }
};

#pragma once
// Reads one pixel of a bitmap row as blue, green, red: 1-, 4- and 8-bit
// indices through the colour table (indices past it read black), 15- and
// 16-bit pixels as 5-5-5 (each field times 8), 24-bit bytes, and the high
// byte of each colour word of 64-bit pixels. Columns past the last read
// the last.
#include "imaging/buffer/DIB.h"

#include <algorithm>

class BgrPixelReader {
public:
    explicit BgrPixelReader(const CDIB& source)
        : BgrPixelReader(source.GetBitCount(), source.GetColorTable(), source.GetColorCount(), source.GetWidth())
    {
    }
    BgrPixelReader(int bits, const RGBQUAD* table, int colours, LONG width)
        : bits_(bits), table_(table), colours_(colours), lastColumn_(width - 1)
    {
    }
    void Read(const BYTE* row, LONG x, int* bgr) const
    {
        x = std::min(x, lastColumn_);
        switch (bits_) {
        case 24: bgr[0] = row[x * 3]; bgr[1] = row[x * 3 + 1]; bgr[2] = row[x * 3 + 2]; return;
        case 64: {
            const WORD* p = reinterpret_cast<const WORD*>(row) + x * 4;
            bgr[0] = p[2] >> 8; bgr[1] = p[1] >> 8; bgr[2] = p[0] >> 8;
            return;
        }
        case 15:
        case 16: {
            const int v = row[x * 2] | row[x * 2 + 1] << 8;
            bgr[0] = (v & 31) * 8; bgr[1] = ((v >> 5) & 31) * 8; bgr[2] = ((v >> 10) & 31) * 8;
            return;
        }
        default: Index(row, x, bgr);
        }
    }

private:
    void Index(const BYTE* row, LONG x, int* bgr) const
    {
        int index = 0;
        if (bits_ == 8)
            index = row[x];
        else if (bits_ == 4)
            index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
        else if (bits_ == 1)
            index = (row[x / 8] >> (7 - x % 8)) & 1;
        if (!table_ || index >= colours_) {
            bgr[0] = bgr[1] = bgr[2] = 0;
            return;
        }
        bgr[0] = table_[index].rgbBlue; bgr[1] = table_[index].rgbGreen; bgr[2] = table_[index].rgbRed;
    }

    int bits_;
    const RGBQUAD* table_;
    int colours_;
    LONG lastColumn_;
};


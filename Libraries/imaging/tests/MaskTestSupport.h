#pragma once
// Small 8-bit masks as pictures for tests: rows from the top, '#' for 255,
// '.' for 0 and '?' for anything between, so a failing case shows which
// pixels differ.
#include "imaging/buffer/DIB.h"

#include <string>
#include <vector>

using MaskPicture = std::vector<std::string>;

inline MaskPicture PictureOfMask(const CDIBPtr& mask)
{
    MaskPicture rows;
    for (LONG y = 0; y < mask->GetHeight(); ++y) {
        const BYTE* row = mask->GetRow(mask->GetHeight() - 1 - y);
        std::string text;
        for (LONG x = 0; x < mask->GetWidth(); ++x)
            text += row[x] == 255 ? '#' : row[x] == 0 ? '.' : '?';
        rows.push_back(text);
    }
    return rows;
}

// Whether the bytes beyond the width of every row are still 0.
inline bool MaskPaddingIsClear(const CDIBPtr& mask)
{
    for (LONG row = 0; row < mask->GetHeight(); ++row)
        for (SIZE_T x = static_cast<SIZE_T>(mask->GetWidth()); x < mask->GetStride(); ++x)
            if (mask->GetRow(row)[x])
                return false;
    return true;
}

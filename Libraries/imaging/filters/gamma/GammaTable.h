#pragma once
// Gamma mapping of 8-bit and 5-bit channels through two cached tables for
// one gamma value; rebuilding for the same value costs nothing. Not to be
// shared between threads while it is rebuilt.
#include "platform/WinTypes.h"

class GammaTable {
public:
    // Built for gamma 1.
    GammaTable();

    // Rebuilds both tables for `gamma`: entry i = truncated
    // (pow(i / 255, 1 / gamma) x 255), and the same over 31 for 5 bits.
    // Gamma 0 is taken as 1; so is a negative or undefined gamma, which has
    // no meaning as a display or file gamma.
    void Build(double gamma);
    double GetGamma() const { return gamma_; }
    BYTE Map8(BYTE value) const { return table8_[value]; }
    WORD Map5(WORD value) const { return table5_[value & 31]; }

    // Bytes 0, 1 and 2 of each of `count` 4-byte groups (pixels or colour
    // table entries) in place; byte 3 untouched.
    void ApplyToQuads(BYTE* data, SIZE_T count) const;
    // 3 x `count` bytes.
    void ApplyRGB24InPlace(BYTE* data, SIZE_T count) const;
    void ApplyRGB24(const BYTE* source, BYTE* destination, SIZE_T count) const;
    // Each 5-bit field of `count` RGB555 pixels; bit 15 comes out clear.
    void Apply555(const WORD* source, WORD* destination, SIZE_T count) const;

private:
    double gamma_ = 0;
    BYTE table8_[256] = {};
    WORD table5_[32] = {};
};

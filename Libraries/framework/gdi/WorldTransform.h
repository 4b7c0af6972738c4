#pragma once
// The world transform of a device context: in the advanced graphics mode a
// 2 x 3 matrix maps world coordinates to page coordinates before the
// window and viewport origins apply. x' = x eM11 + y eM21 + eDx,
// y' = x eM12 + y eM22 + eDy. In the advanced mode figures include their
// right and bottom edges (ellipses, and rectangles without a pen).
#include "framework/win/WinDefs.h"

constexpr int GM_COMPATIBLE = 1;
constexpr int GM_ADVANCED = 2;

constexpr DWORD MWT_IDENTITY = 1;
constexpr DWORD MWT_LEFTMULTIPLY = 2;
constexpr DWORD MWT_RIGHTMULTIPLY = 3;

struct XFORM {
    float eM11;
    float eM12;
    float eM21;
    float eM22;
    float eDx;
    float eDy;
};
static_assert(sizeof(XFORM) == 24);

// The previous mode, or 0 for a bad context or mode. Going back to the
// compatible mode fails while the world transform is not the identity.
int SetGraphicsMode(HDC dc, int mode);
int GetGraphicsMode(HDC dc);
// Only in the advanced mode; a matrix without an inverse is refused.
BOOL SetWorldTransform(HDC dc, const XFORM* transform);
BOOL GetWorldTransform(HDC dc, XFORM* transform);
// Resets to the identity, or multiplies the current matrix by `transform`
// (left: the new matrix applies first). Only in the advanced mode, apart
// from the reset.
BOOL ModifyWorldTransform(HDC dc, const XFORM* transform, DWORD mode);

#pragma once
// Enhanced metafiles held in memory: a recording device context collects
// drawing calls, closing it gives a metafile handle, and playing the
// metafile draws it again into a rectangle of any device context. The bytes
// follow the enhanced-metafile layout (a header record, records of 4-byte
// multiples, an end record); the drawing itself is carried in comment
// records of this program's own, so metafiles of other programs play as
// empty pictures. Recording to a file is not supported.
#include "framework/win/WinDefs.h"

struct HENHMETAFILE__;
using HENHMETAFILE = HENHMETAFILE__*;

constexpr UINT CF_ENHMETAFILE = 14;
constexpr DWORD EMR_HEADER = 1;
constexpr DWORD EMR_EOF = 14;
constexpr DWORD EMR_GDICOMMENT = 70;
constexpr DWORD ENHMETA_SIGNATURE = 0x464D4520;

using RECTL = RECT;

struct SIZEL {
    LONG cx;
    LONG cy;
};

struct ENHMETAHEADER {
    DWORD iType;
    DWORD nSize;
    RECTL rclBounds;       // device pixels drawn, inclusive
    RECTL rclFrame;        // the picture's frame in 0.01 mm, inclusive
    DWORD dSignature;
    DWORD nVersion;
    DWORD nBytes;
    DWORD nRecords;
    WORD nHandles;
    WORD sReserved;
    DWORD nDescription;
    DWORD offDescription;
    DWORD nPalEntries;
    SIZEL szlDevice;       // reference device in pixels
    SIZEL szlMillimeters;  // and in millimetres
    DWORD cbPixelFormat;
    DWORD offPixelFormat;
    DWORD bOpenGL;
    SIZEL szlMicrometers;
};
static_assert(sizeof(ENHMETAHEADER) == 108);

// A recording context; `frame` in 0.01 mm (null: the bounds of what is
// drawn), `reference` the device whose resolution the picture has (null:
// the screen). Null for a file name.
HDC CreateEnhMetaFileW(HDC reference, LPCWSTR fileName, const RECT* frame, LPCWSTR description);
// Ends the recording and deletes the context.
HENHMETAFILE CloseEnhMetaFile(HDC dc);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
// With a null header the header's size; else the bytes copied (0 on failure).
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header);
// With null `data` the metafile's size; else the bytes copied (0 when
// `size` is too small).
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* data);
// A metafile of checked bytes (header, record sizes, end record), or null.
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
// Draws the picture with its frame stretched onto `rect`.
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);

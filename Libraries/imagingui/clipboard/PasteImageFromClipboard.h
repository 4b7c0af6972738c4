#pragma once
// The image on the clipboard as a new image buffer: a packed bitmap
// (CF_DIB), copied, since the clipboard keeps its block, else an enhanced
// metafile drawn at the screen's resolution.
#include "imaging/buffer/DIBPtr.h"

// `keepAlpha` keeps a 32-bit image as RGBA32 (the viewer); clear, it comes
// as RGB24 (saving the clipboard to a file). Bit-field bitmaps are read
// through their masks: 16-bit ones become RGB555, 32-bit ones with masks
// other than blue, green, red bytes are reordered. Empty when the clipboard
// cannot be opened or holds no usable bitmap; the clipboard is closed on
// every path once opened. A metafile becomes an RGB24 image reaching from
// the origin to its bounds' right and bottom (so empty space before the
// bounds is kept); bounds beyond 65535 pixels are refused.
CDIBPtr PasteImageFromClipboard(bool keepAlpha);

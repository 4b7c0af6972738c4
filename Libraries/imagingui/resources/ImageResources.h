#pragma once
// Pictures stored as resources of a resource module (PNG and the other
// formats the image decoder reads), made into image buffers.
#include "framework/win/WinDefs.h"
#include "imaging/buffer/DIBPtr.h"

// A new buffer of the decoded picture, rows bottom up: 32-bit with alpha
// when the picture has alpha, 8-bit grey or palette when it is one, 24-bit
// otherwise. Empty when the bytes do not decode.
CDIBPtr DecodeImageBytes(const BYTE* data, SIZE_T size);

// The resource of that number and type decoded; `module` null searches the
// registered modules (the language module first). Empty when it is missing
// or does not decode.
CDIBPtr LoadImageResource(HMODULE module, UINT id, LPCWSTR type);

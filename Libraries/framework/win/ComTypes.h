#pragma once
// The COM words of image codecs and streams beyond those of data transfer:
// class ids, the empty id and the stream result codes.
#include "framework/win/OleRecords.h"

using CLSID = GUID;
inline constexpr GUID GUID_NULL{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);
constexpr HRESULT STG_E_READFAULT = static_cast<HRESULT>(0x8003001Eu);

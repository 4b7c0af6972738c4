#pragma once
// The COM-style result codes that the text helpers answer with. Kept here
// until the platform layer offers them itself.
#include "platform/WinTypes.h"

using HRESULT = std::int32_t;

constexpr HRESULT kResultOk = 0;                                          // S_OK
constexpr HRESULT kResultPointer = static_cast<HRESULT>(0x80004003);      // E_POINTER
constexpr HRESULT kResultUnexpected = static_cast<HRESULT>(0x8000FFFF);   // E_UNEXPECTED
constexpr HRESULT kResultInvalidArg = static_cast<HRESULT>(0x80070057);   // E_INVALIDARG
constexpr HRESULT kResultInsufficientBuffer = static_cast<HRESULT>(0x8007007A);

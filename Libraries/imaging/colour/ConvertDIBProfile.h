#pragma once
// Converting the pixels of an image buffer from one ICC profile to another
// into a new buffer. The transform is built for the call and dropped after.
#include "imaging/buffer/DIBPtr.h"
#include "platform/WinTypes.h"

#include <string>

enum ProfileConversionResult : DWORD {
    ProfileConverted = 0,
    ProfileFormatNotSupported = 1,
    ProfileNoOutputBuffer = 2,
    ProfileConversionFailed = 3,
};

// Engine codes of the colour-management options.
constexpr LONG kColorEngineLibrary = 0;
constexpr LONG kColorEngineSystem = 1;
constexpr LONG kColorEngineNone = 3;

// Converts `source` into `output` with the caller's rendering intent (0 to 3,
// passed on unchanged). Engine 1 is the system engine, 3 converts nothing
// and gives 0, any other value the library engine. Alpha and the spare byte
// of palette entries keep the source's values; a palette image keeps its
// indices and only its palette changes.
//
// On failure `output` is left as it was when the input is refused (3) or
// the format is not supported by the library engine (1); on every other
// failure it is empty: a transform that cannot be built never leaves an
// unconverted copy behind. `throughBitmap` asks for the output the print
// path wants; buffers here are always plain copies, so it changes nothing.
DWORD ConvertDIBProfile(const CDIBPtr& source, const std::wstring& sourceProfile,
                        const std::wstring& destinationProfile, DWORD intent, CDIBPtr& output, LONG engine,
                        bool throughBitmap);
DWORD ConvertDIBProfileLCMS(const CDIBPtr& source, const std::wstring& sourceProfile,
                            const std::wstring& destinationProfile, DWORD intent, CDIBPtr& output);
DWORD ConvertDIBProfileICM(const CDIBPtr& source, const std::wstring& sourceProfile,
                           const std::wstring& destinationProfile, DWORD intent, CDIBPtr& output);

#include "imaging/filters/gamma/Gamma.h"

#include "imaging/buffer/DIBFactory.h"
#include "imaging/filters/gamma/GammaParams.h"
#include "imaging/filters/gamma/GammaTable.h"

#include <algorithm>
#include <cstring>

namespace {

// Empties the current-source slot on every way out of Process.
class SourceSlot {
public:
    SourceSlot(CDIBPtr& slot, const CDIBPtr& source) : slot_(slot) { slot_ = source; }
    ~SourceSlot() { slot_.Release(); }

private:
    CDIBPtr& slot_;
};

} // namespace

CGamma::CGamma()
{
    supportedFormats_ = {PixelFormatGrey1,    PixelFormatPalette1, PixelFormatGrey4,  PixelFormatPalette4,
                         PixelFormatGrey8,    PixelFormatPalette8, PixelFormatRGB555, PixelFormatRGB24};
}

CGamma::~CGamma() = default;

CDIBPtr CGamma::Process(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params)
{
    SourceSlot slot(source_, source);
    result.Release();
    const auto* gamma = dynamic_cast<const CGammaParams*>(&params);
    std::shared_ptr<CDIBFactory> factory = CDIBFactory::GetInstance();
    if (!gamma || !source || !factory || !source->GetHeader())
        return {};
    const int bits = source->GetBitCount();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24)
        return {};
    const LONG width = source->GetWidth(), height = source->GetHeight();
    CDIBPtr target = factory->GetDIB(width, height, bits, source->GetColorCount(), source->GetColorTable(), nullptr,
                                     false, 0);
    if (!target)
        return {};
    GammaTable table;
    table.Build(gamma->Gamma);
    const SIZE_T stride = GetWindowsStride(width, bits);
    for (LONG y = 0; y < height; ++y) {
        const BYTE* in = source->GetRow(y);
        BYTE* out = target->GetRow(y);
        if (!in || !out)
            return {};
        if (bits == 24) {
            for (SIZE_T i = 0; i < stride; ++i)
                out[i] = table.Map8(in[i]);
        } else if (bits == 16) {
            table.Apply555(reinterpret_cast<const WORD*>(in), reinterpret_cast<WORD*>(out), static_cast<SIZE_T>(width));
        } else {
            std::memcpy(out, in, stride);
        }
    }
    if (bits <= 8) {
        // The parameters carry the table to correct; without one, the
        // image's own.
        RGBQUAD* entries = target->GetColorTable();
        const SIZE_T count = static_cast<SIZE_T>(target->GetColorCount());
        if (!gamma->ColorTable.empty())
            std::memcpy(entries, gamma->ColorTable.data(), std::min(count, gamma->ColorTable.size()) * sizeof(DWORD));
        table.ApplyToQuads(reinterpret_cast<BYTE*>(entries), count);
    }
    result = target;
    return result;
}

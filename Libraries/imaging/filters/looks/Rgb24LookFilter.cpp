#include "imaging/filters/looks/Rgb24LookFilter.h"

#include "imaging/buffer/DIBFactory.h"

namespace {

// Empties the current-source slot on every way out of Process.
class SourceSlot {
public:
    SourceSlot(CDIBPtr& slot, const CDIBPtr& source) : slot_(slot) { slot_ = source; }
    ~SourceSlot() { slot_.Release(); }
    SourceSlot(const SourceSlot&) = delete;
    SourceSlot& operator=(const SourceSlot&) = delete;

private:
    CDIBPtr& slot_;
};

} // namespace

CRgb24LookFilter::CRgb24LookFilter()
{
    supportedFormats_ = {PixelFormatRGB24};
}

CRgb24LookFilter::~CRgb24LookFilter() = default;

CDIBPtr CRgb24LookFilter::Process(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params)
{
    SourceSlot slot(source_, source);
    result.Release();
    std::shared_ptr<CDIBFactory> factory = CDIBFactory::GetInstance();
    if (!factory || !source || !source->GetHeader() || source->GetPixelFormat() != PixelFormatRGB24)
        return {};
    CDIBPtr target = factory->GetDIB(source->GetWidth(), source->GetHeight(), 24, 0, nullptr, nullptr, false, 0);
    if (!target || !Render(*source, *target, params))
        return {};
    result = target;
    return result;
}

bool CRgb24LookFilter::Continue(const CFilterParams& params, LONG done, LONG total)
{
    if (!params.Progress)
        return true;
    return params.Progress(params.ProgressContext, static_cast<DWORD>(done), static_cast<DWORD>(total)) != 0;
}

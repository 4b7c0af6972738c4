#include "imagesource/image/PageDecoder.h"

#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/buffer/PixelFormat.h"
#include "plugins/host/ID_PlugIn.h"

#include <memory>

PageDecoder::PageDecoder(ID_PlugIn* decoder, void* handle) : decoder_(decoder), handle_(handle) {}

PageDecoder::~PageDecoder()
{
    Release();
}

void PageDecoder::Release()
{
    output_ = CDIBPtr();
    deep_ = CDIBPtr();
    decoded_ = IDP_DecodedPage{};
}

int PageDecoder::DecodeWholePage(std::uint32_t page, const wchar_t* developSettings)
{
    Release();
    if (!decoder_ || !handle_)
        return -1;
    IDP_DecodeParams params{};
    params.page = page;
    params.developSettings = developSettings;
    const std::int32_t result = decoder_->PageDecode(handle_, &params, &decoded_);
    if (result != 0 || !decoded_.packedDib) {
        if (decoded_.packedDib)
            GlobalFree(decoded_.packedDib);
        decoded_.packedDib = nullptr;
        return result == -11 ? -11 : -1;
    }
    // The host adopts the block; the plug-in host has already checked that
    // its header and rows fit it.
    const std::shared_ptr<CDIBFactory> factory = CDIBFactory::GetInstance();
    if (!factory) {
        GlobalFree(decoded_.packedDib);
        decoded_.packedDib = nullptr;
        return -1;
    }
    CDIBPtr dib = factory->CreateFromHGLOBAL(decoded_.packedDib, false);
    decoded_.packedDib = nullptr;
    if (!dib)
        return -1;
    const int format = dib->GetPixelFormat();
    if (format == PixelFormatRGB64 || format == PixelFormatGrey16)
        deep_ = dib;
    else
        output_ = dib;
    return 0;
}

int PageDecoder::IsAutoRotated() const
{
    return decoder_ && handle_ && decoder_->IsAutoRotated(handle_) == 0 ? 1 : 0;
}

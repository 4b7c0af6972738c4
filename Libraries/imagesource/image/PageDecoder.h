#pragma once
// The work of one page decode for an image: it talks to the decoder plug-in
// and holds the decoded buffers until the image takes them over. Created
// under the image's decoder handle for one decode and deleted when it ends.
#include "imaging/buffer/DIBPtr.h"
#include "plugins/interface/DecoderInterface.h"

#include <cstdint>

class ID_PlugIn;

class PageDecoder {
public:
    PageDecoder(ID_PlugIn* decoder, void* handle);
    ~PageDecoder();
    PageDecoder(const PageDecoder&) = delete;
    PageDecoder& operator=(const PageDecoder&) = delete;

    // Decodes the page whole at the decoder's own size. 0; -11 when the
    // progress callback cancelled; -1 for no usable data.
    int DecodeWholePage(std::uint32_t page, const wchar_t* developSettings);

    CDIBPtr GetOutputDIB() const { return output_; }
    CDIBPtr GetDeepDIB() const { return deep_; }
    std::uint32_t DecodedFlags() const { return decoded_.resultFlags; }
    // 1 when the decoder left the image's orientation to the host.
    int IsAutoRotated() const;

private:
    void Release();

    ID_PlugIn* decoder_ = nullptr;
    void* handle_ = nullptr;
    IDP_DecodedPage decoded_{};
    CDIBPtr output_;
    CDIBPtr deep_;
};

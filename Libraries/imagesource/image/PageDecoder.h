#pragma once
// The work of one page decode for an image: it talks to the decoder plug-in
// and holds the decoded buffers until the image takes them over. Created
// under the image's decoder handle for one decode and deleted when it ends.
#include "imagesource/image/PageDecodeRequest.h"
#include "imaging/buffer/DIBPtr.h"
#include "imaging/filters/gamma/GammaTable.h"
#include "imaging/pixels/RowResampler.h"
#include "platform/GeometryRecords.h"
#include "plugins/interface/DecoderInterface.h"

#include <cstdint>

class ID_PlugIn;

class PageDecoder {
public:
    PageDecoder(ID_PlugIn* decoder, void* handle);
    ~PageDecoder();
    PageDecoder(const PageDecoder&) = delete;
    PageDecoder& operator=(const PageDecoder&) = delete;

    // Decodes the page whole and brings it to the request: shrunk to the
    // output size (kept inside maxWidth x maxHeight with the decoded aspect
    // when the size need not be exact), reduced to the asked depth, gamma
    // applied. 0; -11 when the progress callback cancelled; -1 for no usable
    // data or a failed step; the decoder's failure.
    int DecodeWholePage(const PageDecodeRequest& request, LONG maxWidth, LONG maxHeight);

    // Prepares a step decode of the page: the decoder delivers the lines
    // when it can; colour rows larger than asked are shrunk as they come,
    // with gamma applied. A page that needs other changes (fewer colours,
    // grey, kept precision, columns or rows in any order at another size) is
    // decoded whole by the host as above and its rows fed bottom row first.
    // 0; -1 for a depth the steps cannot give; -3 for a dither mode the
    // depth does not offer; the failure's code.
    int Start(const PageDecodeRequest& request, LONG maxWidth, LONG maxHeight);
    // Up to `lines` step calls; each delivered band (rows top or bottom
    // first, columns left or right first, or rows in any order) is written
    // into the output and the output rectangle it changed (y down) appended
    // to `rects` (room for `lines` entries), `count` set to how many. 0; -2
    // for a band outside the delivered picture or without data; the
    // decoder's failure.
    int Step(int lines, int* count, RECT* rects);
    // 0..10000: of this page, or with `allPages` of the whole job (the
    // decoder's own count, or pages done and rows of this page for the host).
    // An optimal palette takes two passes: the rows arrive up to 5000, then
    // are mapped to the palette from 5000 to 10000.
    int GetProgress(bool allPages = false) const;
    RECT GetDecodedRect() const { return decoded_rect_; }

    CDIBPtr GetOutputDIB() const { return output_; }
    CDIBPtr GetDeepDIB() const { return deep_; }
    std::uint32_t DecodedFlags() const { return decoded_.resultFlags; }
    // 1 when the decoder left the image's orientation to the host.
    int IsAutoRotated() const;

private:
    void Release();
    IDP_DecodeParams MakeParams(bool whole) const;
    int ReadPageInfo(IDP_PageInfo& info) const;
    // Size, depth and gamma of a whole decoded page (the host's own steps).
    int FitToRequest(CDIBPtr& buffer, LONG maxWidth, LONG maxHeight);
    bool NeedsHostSteps() const;
    // Rows the decoder delivers larger than asked, shrunk as they come.
    bool CanShrinkRows() const;
    int WriteShrunkRows(const IDP_DecodeStep& step, RECT& changed);
    int CheckStepDepth(std::uint32_t deliveredBits) const;
    int StartFromHost(LONG maxWidth, LONG maxHeight);
    bool WantsOptimalPalette() const;
    void FinishFirstPass();
    void MapRowsToPalette(int lines, int* count, RECT* rects);
    bool StartRecordIsSound() const;
    int NextStep(IDP_DecodeStep& step);
    int WriteBand(const IDP_DecodeStep& step, RECT& changed);
    int WriteColumns(const IDP_DecodeStep& step, RECT& changed);
    bool DeliversColumns() const;
    LONG OutputWidth() const;
    LONG OutputHeight() const;
    void UnionBand(const RECT& band);

    ID_PlugIn* decoder_ = nullptr;
    void* handle_ = nullptr;
    PageDecodeRequest request_;
    IDP_DecodedPage decoded_{};
    CDIBPtr output_;
    CDIBPtr deep_;
    CDIBPtr source_;            // a whole page that the host steps through
    IDP_DecodeStart start_{};
    bool decoderSteps_ = false;
    std::uint32_t cursor_ = 0;  // host rows delivered so far
    std::uint32_t pageCount_ = 1;
    bool shrinking_ = false;
    // Two passes: the rows first come reduced to a fixed palette, then the
    // picture reduced to its optimal palette replaces them from the bottom.
    int passCount_ = 1;
    int pass_ = 1;
    bool deferReduction_ = false;
    CDIBPtr optimal_;
    LONG mappedRows_ = 0;
    RowResampler resampler_;
    bool gammaRows_ = false;
    GammaTable gamma_;
    int progress_ = 0;
    int overall_ = 0;
    RECT decoded_rect_{};
};

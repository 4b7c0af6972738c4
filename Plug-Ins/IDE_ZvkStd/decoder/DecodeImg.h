#pragma once
// The decoder base: one open image of one format. The module's entries
// call these operations on the handle they handed out; an operation a
// format lacks answers -4 (not supported), so the host falls back.
#include "decoder/DataSource.h"
#include "decoder/EmbeddedData.h"
#include "plugins/interface/DecoderInterface.h"

#include <string>
#include <vector>

class DecodeImg {
public:
    explicit DecodeImg(const IDP_OpenInfo& info) : source_(info) {}
    DecodeImg(const DecodeImg&) = delete;
    DecodeImg& operator=(const DecodeImg&) = delete;
    virtual ~DecodeImg() = default;

    virtual std::int32_t GetImageInfo(IDP_ImageInfo* info) = 0;
    virtual std::int32_t GetPageInfo(std::uint32_t page, IDP_PageInfo* info) = 0;
    // 0 when the decoder turns pages upright by their orientation tag.
    virtual std::int32_t IsAutoRotated() { return -4; }
    // Kept for the order of the operations; no entry reaches it.
    virtual std::int32_t Unreached() { return -4; }
    virtual std::int32_t PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page) = 0;
    virtual std::int32_t GetMetadata(std::uint32_t, void**) { return -4; }
    virtual std::int32_t GetEmbeddeddata(std::uint32_t, void**) { return -4; }
    virtual std::int32_t PageDecodeStart(const IDP_DecodeParams*, IDP_DecodeStart*) { return -4; }
    virtual std::int32_t PageDecodeStep(IDP_DecodeStep*) { return -4; }
    virtual std::int32_t PageDecodeStop() { return -4; }
    virtual std::int32_t GetAudio(const IDP_ColorProfileRequest*) { return -4; }
    // Writes the page's embedded ICC profile to a file (UTF-8 path).
    virtual std::int32_t GetColorProfile(const std::string&) { return -4; }

    // A file whose pages are frames shown one after another.
    virtual bool IsAnimated() const { return false; }
    // A page whose samples are grey levels (not a palette's indices).
    virtual bool IsPageGrey(std::uint32_t) const { return false; }

    // The blocks found beside the pixels of a page; empty for a page that
    // does not exist.
    virtual const EmbeddedData& Embedded(std::uint32_t page) const;

protected:
    // Writes an ICC profile, removing a partly written file on failure:
    // 0, -16 without a profile, -1 when the file cannot be written.
    static std::int32_t WriteProfile(const EmbeddedBlock* profile, const std::string& path);
    // The page info of a single-page image, from its image info: -9 for any
    // page but 0.
    std::int32_t SinglePageInfo(std::uint32_t page, IDP_PageInfo* info);
    // The progress callback's answer (no callback goes on).
    static bool Progress(const IDP_DecodeParams* params, std::uint32_t done, std::uint32_t total);

    DataSource source_;
    EmbeddedData embedded_;
};

#include "png/PngMetadataChunks.h"

namespace {

constexpr char kXmpKey[] = "XML:com.adobe.xmp";
constexpr char kCommentKey[] = "Comment";
constexpr char kProfileName[] = "ICC profile";

void SetProfile(png_structp png, png_infop info, const std::vector<std::uint8_t>& profile)
{
    if (profile.empty() || profile.size() > PNG_UINT_31_MAX)
        return;
    // A profile libpng rejects becomes a warning, and the file goes without it.
    png_set_benign_errors(png, 1);
    png_set_iCCP(png, info, kProfileName, PNG_COMPRESSION_TYPE_BASE, profile.data(),
                 static_cast<png_uint_32>(profile.size()));
    png_set_benign_errors(png, 0);
}

}  // namespace

void SetPngMetadataChunks(png_structp png, png_infop info, const PageMetadata& metadata)
{
    if (!metadata.exif.empty() && metadata.exif.size() <= PNG_UINT_31_MAX)
        png_set_eXIf_1(png, info, static_cast<png_uint_32>(metadata.exif.size()),
                       const_cast<png_bytep>(metadata.exif.data()));
    SetProfile(png, info, metadata.icc);
    png_text texts[2] = {};
    int count = 0;
    // libpng reads each text up to its first zero byte.
    if (!metadata.xmp.empty()) {
        texts[count].compression = PNG_ITXT_COMPRESSION_NONE;
        texts[count].key = const_cast<png_charp>(kXmpKey);
        texts[count].text = const_cast<png_charp>(metadata.xmp.c_str());
        ++count;
    }
    if (!metadata.comment.empty()) {
        texts[count].compression = PNG_TEXT_COMPRESSION_NONE;
        texts[count].key = const_cast<png_charp>(kCommentKey);
        texts[count].text = const_cast<png_charp>(metadata.comment.c_str());
        ++count;
    }
    if (count > 0)
        png_set_text(png, info, texts, count);
}

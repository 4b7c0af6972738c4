#include "decoder/DecodeImg.h"

#include <cstdio>

const EmbeddedData& DecodeImg::Embedded(std::uint32_t page) const
{
    static const EmbeddedData kNone;
    return page == 0 ? embedded_ : kNone;
}

std::int32_t DecodeImg::WriteProfile(const EmbeddedBlock* profile, const std::string& path)
{
    if (!profile || profile->bytes.empty())
        return -16;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return -1;
    const bool written = std::fwrite(profile->bytes.data(), 1, profile->bytes.size(), file) == profile->bytes.size();
    if (std::fclose(file) != 0 || !written) {
        std::remove(path.c_str());
        return -1;
    }
    return 0;
}

bool DecodeImg::Progress(const IDP_DecodeParams* params, std::uint32_t done, std::uint32_t total)
{
    return !params->progress || params->progress(params->userValue, done, total) != 0;
}

std::int32_t DecodeImg::SinglePageInfo(std::uint32_t page, IDP_PageInfo* info)
{
    if (page != 0)
        return -9;
    IDP_ImageInfo image{};
    if (const std::int32_t result = GetImageInfo(&image))
        return result;
    info->width = image.width;
    info->height = image.height;
    info->bitsPerSample = image.bitsPerSample;
    info->samplesPerPixel = image.samplesPerPixel;
    return 0;
}

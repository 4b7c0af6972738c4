#include "imagesource/source/ImageSource.h"

int ImageSource::EnsureAvailable(std::uint32_t count)
{
    if (available_ >= count)
        return 1;
    available_ = size_;
    return size_ >= count ? 1 : 0;
}

std::int32_t ImageSourceEnsureProc(void* userValue, std::uint32_t count, std::uint32_t* available)
{
    auto* source = static_cast<ImageSource*>(userValue);
    if (!source)
        return 0;
    const int result = source->EnsureAvailable(count);
    if (available)
        *available = source->Available();
    return result;
}

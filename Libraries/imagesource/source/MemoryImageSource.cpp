#include "imagesource/source/MemoryImageSource.h"

#include "imagesource/source/SourceName.h"

MemoryImageSource::MemoryImageSource(const wchar_t* name, const std::uint8_t* data, std::uint32_t size,
                                     bool ownsData)
    : ownsData_(ownsData)
{
    CopySourceName(name_, name);
    data_ = data;
    size_ = size;
    available_ = size;
}

MemoryImageSource::~MemoryImageSource()
{
    if (ownsData_)
        delete[] data_;
}

const wchar_t* MemoryImageSource::GetPath(int* nameOnly)
{
    if (nameOnly)
        *nameOnly = 1;
    return name_;
}

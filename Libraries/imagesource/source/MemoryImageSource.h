#pragma once
// An encoded image in a block of memory, usable at once; it frees the block
// (as an array) when it was made its owner.
#include "imagesource/source/ImageSource.h"

class MemoryImageSource : public ImageSource {
public:
    // Names longer than 260 characters are cut.
    MemoryImageSource(const wchar_t* name, const std::uint8_t* data, std::uint32_t size, bool ownsData);
    ~MemoryImageSource() override;

    const wchar_t* GetPath(int* nameOnly) override;

private:
    wchar_t name_[261] = {};
    bool ownsData_ = false;
};

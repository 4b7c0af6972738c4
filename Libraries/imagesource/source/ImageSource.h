#pragma once
// The bytes of one encoded image, handed to the decoder plug-ins. The image
// object opens its source before each decoder operation and closes it after,
// so a file is mapped only while a decoder works on it.
#include <cstdint>

class ImageSource {
public:
    ImageSource() = default;
    virtual ~ImageSource() = default;
    ImageSource(const ImageSource&) = delete;
    ImageSource& operator=(const ImageSource&) = delete;

    // Nonzero on success.
    virtual int Open() { return 1; }
    virtual int IsLittleEndian() { return 1; }
    // Nonzero when at least `count` bytes can be read at Data(). Sources whose
    // bytes arrive later read more before answering.
    virtual int EnsureAvailable(std::uint32_t count);
    virtual void Close() {}
    // The path, or only a name for a block of bytes: `nameOnly` (when given)
    // becomes 0 for a real file a decoder could open itself, 1 for a name.
    virtual const wchar_t* GetPath(int* nameOnly) { (void)nameOnly; return nullptr; }
    virtual void SetPath(const wchar_t* path) { (void)path; }

    const std::uint8_t* Data() const { return data_; }
    std::uint32_t Size() const { return size_; }
    std::uint32_t Available() const { return available_; }

protected:
    const std::uint8_t* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t available_ = 0;
};

// The decoder's data-request callback; `userValue` is the source.
std::int32_t ImageSourceEnsureProc(void* userValue, std::uint32_t count, std::uint32_t* available);

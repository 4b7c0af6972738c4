#pragma once
// An encoded image in a file (or a part of one from an offset), mapped
// read-only while open. A shortcut file is read through its stored target
// when the program has installed a shortcut reader (the shell layer lives
// above this library); otherwise the shortcut itself is mapped.
#include "imagesource/source/ImageSource.h"

#include <string>

class FileImageSource : public ImageSource {
public:
    // The stored target of a shortcut file, unresolved; false when it cannot
    // be read.
    using ShortcutReader = bool (*)(const std::wstring& shortcut, std::wstring& target);
    static void SetShortcutReader(ShortcutReader reader);

    // `size` 0 means up to the end of the file.
    FileImageSource(const std::wstring& path, std::uint32_t offset = 0, std::uint32_t size = 0);
    ~FileImageSource() override;

    int Open() override;
    int IsLittleEndian() override { return littleEndian_; }
    void Close() override;
    const wchar_t* GetPath(int* nameOnly) override;
    void SetPath(const wchar_t* path) override;

    // Views at least this long are retried shorter by this much when the
    // address space cannot hold them.
    static constexpr std::uint64_t kRetryStep = 64ull * 1024 * 1024;

private:
    void FollowShortcut();
    bool MapView(std::uint64_t fileSize);
    void* TryMap(std::uint64_t length);

    std::wstring path_;
    int file_ = -1;
    void* mapping_ = nullptr;       // the page-aligned start of the view
    std::uint64_t mappedLength_ = 0;
    std::uint32_t offset_ = 0;
    std::uint32_t requestedSize_ = 0;
    int littleEndian_ = 1;
};

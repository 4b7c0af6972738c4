#pragma once
// An encoded image kept as a raw-data resource of a loaded module. The
// resource lookup belongs to the program's resource layer, which lives above
// this library; the program installs it as the finder. Without a finder
// every resource is absent.
#include "imagesource/source/ImageSource.h"
#include "platform/WinTypes.h"

class ResourceImageSource : public ImageSource {
public:
    // The raw-data resource `name` of `module`: its bytes and size, or a
    // null pointer when the module has none of that name.
    using Finder = const std::uint8_t* (*)(HMODULE module, const wchar_t* name, std::uint32_t* size);
    static void SetFinder(Finder finder);

    // `resourceName` is a name or a numeric identifier in the name-pointer
    // form; it is kept as given. Display names longer than 260 are cut.
    ResourceImageSource(const wchar_t* name, HMODULE module, const wchar_t* resourceName);
    ~ResourceImageSource() override;

    int Open() override;
    void Close() override;
    const wchar_t* GetPath(int* nameOnly) override;

private:
    HMODULE module_ = nullptr;
    const wchar_t* resourceName_ = nullptr;
    wchar_t name_[261] = {};
};

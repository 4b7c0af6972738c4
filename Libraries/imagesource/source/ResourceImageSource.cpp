#include "imagesource/source/ResourceImageSource.h"

#include "imagesource/source/SourceName.h"

#include <atomic>

namespace {
std::atomic<ResourceImageSource::Finder> g_finder{nullptr};
}

void ResourceImageSource::SetFinder(Finder finder)
{
    g_finder.store(finder);
}

ResourceImageSource::ResourceImageSource(const wchar_t* name, HMODULE module, const wchar_t* resourceName)
    : module_(module), resourceName_(resourceName)
{
    CopySourceName(name_, name);
}

ResourceImageSource::~ResourceImageSource()
{
    Close();
}

int ResourceImageSource::Open()
{
    const Finder finder = g_finder.load();
    std::uint32_t size = 0;
    const std::uint8_t* data = finder ? finder(module_, resourceName_, &size) : nullptr;
    if (!data)
        return 0;
    data_ = data;
    size_ = size;
    available_ = size;
    return 1;
}

void ResourceImageSource::Close()
{
    data_ = nullptr;
    size_ = 0;
    available_ = 0;
}

const wchar_t* ResourceImageSource::GetPath(int* nameOnly)
{
    if (nameOnly)
        *nameOnly = 1;
    return name_;
}

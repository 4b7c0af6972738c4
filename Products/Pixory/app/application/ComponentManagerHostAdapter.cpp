#include "app/application/ComponentManagerHostAdapter.h"

#include "imagesource/components/CImageWrapper.h"
#include "imagesource/image/Image.h"

IImage* ComponentManagerHostAdapter::CreateImage(const std::wstring& path)
{
    if (path.empty())
        return nullptr;
    return new CImageWrapper(Image::CreateFromFile(path));
}

// The views below come with their windows; until then a component gets
// null, as when a window could not be made.
void* ComponentManagerHostAdapter::CreateImageView(void*, void*) { return nullptr; }
void* ComponentManagerHostAdapter::CreatePlugInView(void*, void*) { return nullptr; }
void* ComponentManagerHostAdapter::CreateHistogramView(void*, void*) { return nullptr; }
void* ComponentManagerHostAdapter::CreateThumbnailView(void*, void*) { return nullptr; }

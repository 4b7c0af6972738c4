#pragma once
// The interface through which owners that hold an image behind their own
// object hand it to a view: it only gives back the image it wraps.
#include <memory>

class Image;

class IImage {
public:
    virtual ~IImage() = default;
    virtual std::shared_ptr<Image> GetWrappedImage() = 0;
};

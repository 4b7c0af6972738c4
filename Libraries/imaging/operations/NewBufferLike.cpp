#include "imaging/operations/NewBufferLike.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/buffer/PixelFormat.h"

CDIBPtr NewBufferLike(const CDIBPtr& source, LONG width, LONG height)
{
    auto factory = CDIBFactory::GetInstance();
    if (!factory || !source)
        return CDIBPtr();
    return factory->GetDIB(width, height, source->GetBitCount(), source->GetColorCount(), source->GetColorTable(),
                           nullptr, source->GetPixelFormat() == PixelFormatGrey16, 0);
}

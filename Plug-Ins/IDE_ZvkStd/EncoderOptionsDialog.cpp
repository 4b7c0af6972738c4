#include "EncoderOptionsDialog.h"

#include "CodecResources.h"
#include "jpeg/JpegOptionsDialog.h"

#include <cstring>

std::int32_t ShowEncoderOptionsDialog(const EncoderFormat& format, HWND parent, void* block)
{
    if (!block)
        return PI_ERR_ARGUMENT;
    if (format.formatCode != MakeFormatCode("JPG"))
        return PI_ERR_UNSUPPORTED;
    // The block comes from the registry or a caller's memory: read its size
    // before treating it as the JPEG layout.
    std::uint32_t size = 0;
    std::memcpy(&size, block, sizeof size);
    if (size != format.optionBlockSize)
        return PI_ERR_CANCELLED;
    HINSTANCE resources = CodecResources();
    if (!resources)
        return PI_ERR_UNSUPPORTED;
    auto& options = *static_cast<IEP_JpegOptionBlock*>(block);
    options.flags &= ~kOptionsAccepted;
    return static_cast<std::int32_t>(JpegOptionsDialog::Run(resources, parent, options));
}

#include "imagesource/image/FormatCodeText.h"

std::unique_ptr<char[]> FormatCodeToText(std::uint32_t code)
{
    auto text = std::make_unique<char[]>(5);
    for (int i = 0; i < 4; ++i)
        text[i] = static_cast<char>((code >> (8 * i)) & 0xFF);
    text[4] = 0;
    return text;
}

// Decodes arbitrary bytes as the maker note of every maker: the first byte
// picks the make, the second the byte order, the next four the base offset,
// the rest is the note. Any read outside the note is a finding.
#include "metadata/makernotes/DecodeMakerNote.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wchar_t* const kMakes[] = {L"Canon", L"CASIO", L"Minolta", L"NIKON", L"FUJIFILM", L"OLYMPUS",
                                            L"PENTAX", L"SONY", L"Panasonic", L"SAMSUNG", L"SIGMA"};
    constexpr std::size_t kMakeCount = sizeof kMakes / sizeof kMakes[0];
    if (size < 6)
        return 0;
    const wchar_t* make = kMakes[data[0] % kMakeCount];
    const BOOL little = data[1] & 1;
    const std::int64_t base = std::int32_t(std::uint32_t(data[2]) | std::uint32_t(data[3]) << 8 |
                                           std::uint32_t(data[4]) << 16 | std::uint32_t(data[5]) << 24);
    // A copy of exactly the note's length, so that the sanitizer sees any
    // read past its end.
    const std::size_t length = size - 6;
    BYTE* note = new BYTE[length ? length : 1];
    for (std::size_t i = 0; i < length; ++i)
        note[i] = data[6 + i];
    StringTable names, values;
    names.SetOwnsElements(TRUE);
    values.SetOwnsElements(TRUE);
    int kind = 0;
    DecodeMakerNote(nullptr, note, static_cast<std::uint32_t>(length), make, L"", base, little, nullptr, &names,
                    &values, &kind, 1, nullptr, nullptr);
    delete[] note;
    return 0;
}

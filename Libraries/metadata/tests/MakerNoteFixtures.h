#pragma once
// Builders of maker notes in the makers' layouts, and of TIFF blocks and
// JPEG files that carry them at a known offset, for the maker-note tests.
#include "metadata/makernotes/MakerNoteReader.h"
#include "metadata/tests/MetadataFixtures.h"

#include <string>
#include <vector>

namespace maker_note_fixtures {

using metadata_fixtures::TiffValue;

// `header`, then one directory and its values. The stored offsets count
// from `originBefore` bytes before the note's first byte: the note's base
// offset for notes that count from the TIFF header, 0 for notes that count
// from their own first byte.
inline std::vector<BYTE> BuildMakerNote(const std::string& header, bool little, const std::vector<TiffValue>& values,
                                        std::uint32_t originBefore = 0)
{
    const metadata_fixtures::TiffWriter writer(little);
    std::vector<BYTE> out(originBefore, 0);
    out.insert(out.end(), header.begin(), header.end());
    std::vector<std::pair<std::uint16_t, std::size_t>> ignored;
    writer.WriteDirectory(out, values, ignored);
    out.erase(out.begin(), out.begin() + originBefore);
    return out;
}

// A note whose own TIFF header follows `header` (offsets count from that
// header), as some makers write them.
inline std::vector<BYTE> BuildMakerNoteWithTiffHeader(const std::string& header, bool little,
                                                      const std::vector<TiffValue>& values)
{
    std::vector<BYTE> tiff = BuildMakerNote(little ? std::string("II*\0\x08\0\0\0", 8) : std::string("MM\0*\0\0\0\x08", 8),
                                            little, values);
    std::vector<BYTE> out(header.begin(), header.end());
    out.insert(out.end(), tiff.begin(), tiff.end());
    return out;
}

// A TIFF block with Make and Model and a maker note made by `makeNote`,
// which is given the note's offset from the TIFF header (its base offset).
template <class MakeNote>
std::vector<BYTE> BuildTiffWithMakerNote(bool little, const std::string& make, const std::string& model,
                                         MakeNote makeNote, std::uint32_t* noteOffset = nullptr)
{
    using namespace metadata_fixtures;
    const std::vector<TiffValue> first = {Ascii(0x010F, make), Ascii(0x0110, model)};
    // The note's length does not depend on its base, so a first build tells
    // where it lands.
    std::vector<BYTE> probe = makeNote(0u);
    std::vector<BYTE> tiff = BuildTiff(little, first, {Undefined(37500, std::string(probe.begin(), probe.end()))});
    std::uint32_t offset = 0, length = 0;
    LocateMakerNoteInTiff(tiff.data(), tiff.size(), offset, length);
    const std::vector<BYTE> note = makeNote(offset);
    if (noteOffset)
        *noteOffset = offset;
    return BuildTiff(little, first, {Undefined(37500, std::string(note.begin(), note.end()))});
}

}  // namespace maker_note_fixtures

#include "metadata/makernotes/DecodeMakerNote.h"

#include "metadata/exif/MetadataTagEntry.h"
#include "metadata/makernotes/MakerNoteLayouts.h"
#include "metadata/makernotes/MakerNoteReader.h"
#include "metadata/makernotes/MakerNoteTables.h"
#include "metadata/tables/LensLookup.h"
#include "platform/CodePages.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Enough for any array a formatter shows whole; longer arrays are cut.
constexpr std::uint32_t kMaxShownValues = 32;

struct NoteDirectory {
    bool little = true;
    std::int64_t bias = 0;
    std::size_t position = 0;
};

bool LocateDirectory(const MakerNoteLayout& layout, const BYTE* note, std::uint32_t length, std::int64_t baseOffset,
                     bool exifLittle, NoteDirectory& out)
{
    out.little = exifLittle;
    if (layout.order == MakerNoteByteOrder::Little) {
        out.little = true;
    } else if (layout.order == MakerNoteByteOrder::FromHeader && std::uint64_t(layout.orderAt) + 2 <= length) {
        if (note[layout.orderAt] == 'I' && note[layout.orderAt + 1] == 'I')
            out.little = true;
        else if (note[layout.orderAt] == 'M' && note[layout.orderAt + 1] == 'M')
            out.little = false;
    }
    const MakerNoteReader reader(note, length, out.little, 0);
    switch (layout.start) {
    case MakerNoteStart::Fixed:
        out.position = layout.position;
        break;
    case MakerNoteStart::PointerAt: {
        if (!reader.Fits(layout.position, 4))
            return false;
        const MakerNoteReader little(note, length, true, 0);
        out.position = little.Get32(note + layout.position);
        break;
    }
    case MakerNoteStart::TiffHeaderAt:
        if (!reader.Fits(layout.position, 8))
            return false;
        out.position = std::size_t(layout.position) + reader.Get32(note + layout.position + 4);
        break;
    }
    switch (layout.origin) {
    case MakerNoteOrigin::TiffHeader: out.bias = -baseOffset; break;
    case MakerNoteOrigin::NoteStart: out.bias = 0; break;
    case MakerNoteOrigin::EmbeddedHeader: out.bias = layout.position; break;
    }
    return true;
}

std::wstring TrimmedText(const BYTE* bytes, std::uint32_t count)
{
    std::uint32_t end = 0;
    while (end < count && bytes[end] != 0)
        ++end;
    std::wstring text = AnsiToWide(std::string_view(reinterpret_cast<const char*>(bytes), end));
    const std::size_t last = text.find_last_not_of(L' ');
    text.erase(last == std::wstring::npos ? 0 : last + 1);
    const std::size_t first = text.find_first_not_of(L' ');
    text.erase(0, first == std::wstring::npos ? text.size() : first);
    return text;
}

std::wstring NumberText(std::int64_t value) { return std::to_wstring(value); }

std::wstring RationalText(const MakerNoteReader& reader, const MakerNoteEntry& entry)
{
    std::int64_t numerator = 0, denominator = 0;
    if (!reader.Fraction(entry, 0, numerator, denominator)) {
        std::int64_t value = 0;
        return reader.Number(entry, 0, value) ? NumberText(value) : std::wstring();
    }
    if (denominator == 0)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", double(numerator) / double(denominator));
    return AnsiToWide(text);
}

std::wstring LensKey(const MakerNoteLayout& layout, std::int64_t key)
{
    if (layout.lensMaker == nullptr || FindLensIndex(layout.lensMaker, static_cast<int>(key)) < 0)
        return {};
    return LensKeyText(layout.lensMaker, static_cast<int>(key & 0xFFFF));
}

// The lens-data record: four version characters, then the lens bytes at a
// place that depends on the version; later versions are enciphered and are
// not read. The lens type byte comes from its own tag.
std::wstring NikonLensKey(const MakerNoteReader& reader, const MakerNoteEntry& entry,
                          const std::vector<MakerNoteEntry>& entries)
{
    if (entry.byteCount < 4)
        return {};
    const std::string version(reinterpret_cast<const char*>(entry.value), 4);
    std::uint32_t at;
    if (version == "0100")
        at = 6;
    else if (version == "0101")
        at = 11;
    else
        return {};
    if (std::uint64_t(at) + 7 > entry.byteCount)
        return {};
    std::int64_t lensType = 0;
    for (const MakerNoteEntry& other : entries)
        if (other.tag == 0x0083)
            reader.Number(other, 0, lensType);
    std::uint64_t key = 0;
    for (std::uint32_t i = 0; i < 7; ++i)
        key = key << 8 | entry.value[at + i];
    key = key << 8 | std::uint64_t(lensType & 0xFF);
    if (FindNikonLensIndex(key) < 0)
        return {};
    return NikonLensKeyText(key);
}

std::wstring FormatField(const MakerNoteTag& row, const MakerNoteLayout& layout, const MakerNoteReader& reader,
                         const MakerNoteEntry& entry, const std::vector<MakerNoteEntry>& entries)
{
    std::int64_t value = 0;
    switch (row.format) {
    case MakerNoteFormat::Text:
        return entry.type == kExifAscii || entry.type == kExifUndefined || entry.type == kExifByte
                   ? TrimmedText(entry.value, entry.byteCount)
                   : std::wstring();
    case MakerNoteFormat::Number:
        return reader.Number(entry, std::uint32_t(row.index), value) ? NumberText(value) : std::wstring();
    case MakerNoteFormat::Numbers: {
        std::wstring text;
        for (std::uint32_t i = 0; i < entry.count && i < kMaxShownValues; ++i) {
            if (!reader.Number(entry, i, value))
                return {};
            if (i)
                text += L' ';
            text += NumberText(value);
        }
        return text;
    }
    case MakerNoteFormat::Rational:
        return RationalText(reader, entry);
    case MakerNoteFormat::Choice:
        if (!reader.Number(entry, std::uint32_t(row.index), value))
            return {};
        for (const MakerNoteChoice& choice : row.choices)
            if (choice.value == value)
                return choice.text;
        return NumberText(value);
    case MakerNoteFormat::ByteText:
        if (entry.type != kExifUndefined && entry.type != kExifByte && entry.type != kExifAscii)
            return reader.Number(entry, 0, value) ? NumberText(value) : std::wstring();
        return TrimmedText(entry.value, entry.byteCount);
    case MakerNoteFormat::LensKey:
        return reader.Number(entry, std::uint32_t(row.index), value) ? LensKey(layout, value) : std::wstring();
    case MakerNoteFormat::PentaxLensKey: {
        std::int64_t series = 0, number = 0;
        if (!reader.Number(entry, 0, series) || !reader.Number(entry, 1, number))
            return {};
        return LensKey(layout, series * 256 + number);
    }
    case MakerNoteFormat::NikonLensData:
        return NikonLensKey(reader, entry, entries);
    }
    return {};
}

}  // namespace

int DecodeMakerNote(const ExifMetadata* /*exif*/, const BYTE* note, std::uint32_t length, const wchar_t* make,
                    const wchar_t* /*model*/, std::int64_t baseOffset, BOOL littleEndian, HMODULE /*module*/,
                    StringTable* names, StringTable* values, int* makerKind, int /*flags*/, BYTE** converted,
                    std::uint32_t* convertedLength)
{
    if (converted)
        *converted = nullptr;
    if (convertedLength)
        *convertedLength = 0;
    if (note == nullptr || length == 0 || make == nullptr || names == nullptr || values == nullptr)
        return 0;
    const MakerNoteLayout* layout = FindMakerNoteLayout(make, note, length);
    NoteDirectory directory;
    if (layout == nullptr || !LocateDirectory(*layout, note, length, baseOffset, littleEndian != FALSE, directory))
        return 0;
    const MakerNoteReader reader(note, length, directory.little, directory.bias);
    std::vector<MakerNoteEntry> entries;
    if (!reader.ReadDirectory(directory.position, entries))
        return 0;
    for (const MakerNoteTag& row : MakerNoteTagTable(layout->kind)) {
        for (const MakerNoteEntry& entry : entries) {
            if (entry.tag != row.tag)
                continue;
            const std::wstring text = FormatField(row, *layout, reader, entry, entries);
            if (!text.empty()) {
                names->AddCopy(row.name);
                values->AddCopy(text.c_str());
            }
            break;
        }
    }
    if (makerKind)
        *makerKind = layout->kind;
    return 1;
}

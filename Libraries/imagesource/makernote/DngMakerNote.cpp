#include "imagesource/makernote/DngMakerNote.h"

#include "imagesource/makernote/EmbeddedJpegMakerNote.h"
#include "metadata/exif/ExifMetadata.h"
#include "metadata/exif/FormatExifValue.h"
#include "metadata/exif/MetadataTagEntry.h"
#include "metadata/makernotes/DecodeMakerNote.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <memory>
#include <new>
#include <string>

namespace {

constexpr std::uint16_t kDngPrivateDataTag = 50740;
constexpr std::uint16_t kMakeTag = 271;
constexpr std::uint16_t kModelTag = 272;
constexpr std::uint16_t kEmbeddedPictureTag = 46;
// Make and Model are compared and handed on as at most 32 characters.
constexpr int kCameraTextSize = 33;

std::uint32_t BigEndian32(const BYTE* at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | std::uint32_t(at[3]);
}

std::uint16_t BigEndian16(const BYTE* at) { return static_cast<std::uint16_t>(at[0] << 8 | at[1]); }

bool StartsWithIgnoringCase(const std::wstring& text, const wchar_t* prefix)
{
    const std::size_t length = std::wcslen(prefix);
    if (text.size() < length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (std::towlower(text[i]) != std::towlower(prefix[i]))
            return false;
    return true;
}

std::wstring CameraText(const ExifMetadata& exif, std::uint16_t tag)
{
    wchar_t text[kCameraTextSize] = {};
    if (const MetadataTagEntry* entry = exif.FindEntry(tag))
        FormatExifValue(entry, text, kCameraTextSize);
    return text;
}

// The note found in the private data, ready for the decoder.
struct FoundNote {
    std::unique_ptr<BYTE[]> owned;   // when the note is not a part of the private data
    const BYTE* bytes = nullptr;
    std::uint32_t length = 0;
    std::int64_t baseOffset = 0;
    bool little = false;
    bool aocPrefix = false;
};

// The picture list of the "Pano" and "CRW " blocks: the entry with tag 46
// holds a JPEG picture whose EXIF block carries the note.
bool FindInPictureList(const BYTE* p, std::uint32_t n, FoundNote& found)
{
    if (BigEndian32(p + 10) != n - 14)
        return false;
    const std::uint32_t count = BigEndian16(p + 16);
    const std::uint64_t end = n;
    std::uint64_t at = 18;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + 8 > end)
            return false;
        const std::uint16_t tag = BigEndian16(p + at);
        const std::uint16_t type = BigEndian16(p + at + 2);
        const std::uint64_t valueLength = std::uint64_t(ExifTypeSize(type)) * BigEndian32(p + at + 4);
        at += 8;
        if (valueLength > end - at)
            return false;
        if (tag == kEmbeddedPictureTag) {
            // The TIFF sizes skip entries; an unknown type carries no bytes
            // and cannot hold the picture.
            if (ExifTypeSize(type) == 0)
                return false;
            BYTE* note = nullptr;
            std::uint32_t noteLength = 0;
            std::int32_t offset = 0;
            BOOL little = FALSE;
            ReadMakerNoteFromEmbeddedJpeg(p + at, static_cast<std::uint32_t>(valueLength), &note, &noteLength, &offset,
                                          &little);
            found.owned.reset(note);
            if (note == nullptr || noteLength == 0)
                return false;
            found.bytes = note;
            found.length = noteLength;
            found.baseOffset = offset;
            // The picture's own EXIF order: taking these notes as big-endian
            // whatever the picture says would misread every little-endian
            // note without a header of its own.
            found.little = little != FALSE;
            return true;
        }
        at += valueLength;
    }
    return false;
}

bool FindInAdobeBlock(const BYTE* p, std::uint32_t n, FoundNote& found)
{
    if (n <= 20)
        return false;
    if (std::memcmp(p + 6, "MakN", 4) == 0) {
        const std::uint32_t count = BigEndian32(p + 10);
        if (count <= 6 || count > n - 14)
            return false;
        found.little = !(p[14] == 'M' && p[15] == 'M');
        found.baseOffset = BigEndian32(p + 16);
        found.bytes = p + 20;
        found.length = count - 6;
        return true;
    }
    if (std::memcmp(p + 6, "Pano", 4) == 0 || std::memcmp(p + 6, "CRW ", 4) == 0)
        return FindInPictureList(p, n, found);
    return false;
}

// The private data of the maker's own converter: the maker's name, the
// note's byte order and the note, whose offsets count from the private
// data's first byte. The decoder gets the note behind the header the maker's
// cameras write, whose four bytes stand where the name's eight stood.
bool FindInMakerBlock(const BYTE* p, std::uint32_t n, const std::wstring& model, FoundNote& found)
{
    if (n < 11)
        return false;
    const bool pentax = std::memcmp(p, "PENTAX \0", 8) == 0;
    const bool samsung = std::memcmp(p, "SAMSUNG\0", 8) == 0 && StartsWithIgnoringCase(model, L"SAMSUNG GX");
    if (!pentax && !samsung)
        return false;
    const std::uint32_t noteLength = n - 8;
    found.owned.reset(new (std::nothrow) BYTE[noteLength + 4]);
    if (!found.owned)
        return false;
    std::memcpy(found.owned.get(), "AOC\0", 4);
    std::memcpy(found.owned.get() + 4, p + 8, noteLength);
    found.bytes = found.owned.get();
    found.length = noteLength + 4;
    found.little = !(p[8] == 'M' && p[9] == 'M');
    found.baseOffset = 4;
    found.aocPrefix = true;
    return true;
}

}  // namespace

int ExtractDngMakerNote(const ExifMetadata* exif, StringTable* names, StringTable* values, HMODULE module,
                        int* makerKind, BYTE** block, std::uint32_t* blockLength)
{
    if (block)
        *block = nullptr;
    if (blockLength)
        *blockLength = 0;
    if (exif == nullptr || names == nullptr || values == nullptr)
        return 0;
    names->SetOwnsElements(TRUE);
    values->SetOwnsElements(TRUE);
    const MetadataTagEntry* privateData = exif->FindEntry(kDngPrivateDataTag);
    if (privateData == nullptr || exif->FindEntry(kMakeTag) == nullptr || privateData->ByteCount() == 0)
        return 0;
    const std::wstring make = CameraText(*exif, kMakeTag);
    const std::wstring model = CameraText(*exif, kModelTag);
    const BYTE* p = privateData->Data();
    const std::uint32_t n = privateData->ByteCount();

    FoundNote found;
    bool located = false;
    if (n >= 6 && std::memcmp(p, "Adobe\0", 6) == 0)
        located = FindInAdobeBlock(p, n, found);
    else
        located = FindInMakerBlock(p, n, model, found);
    if (!located)
        return 0;

    BYTE* converted = nullptr;
    std::uint32_t convertedLength = 0;
    const int result = DecodeMakerNote(exif, found.bytes, found.length, make.c_str(), model.c_str(), found.baseOffset,
                                       found.little ? TRUE : FALSE, module, names, values, makerKind, 1, &converted,
                                       &convertedLength);
    const std::unique_ptr<BYTE[]> convertedOwner(converted);
    if (!result)
        return 0;
    // The block keeps the note as the private data has it: behind the
    // prefix the "AOC" layouts carry; a converted note has no prefix.
    const BYTE* noteBytes = converted ? converted : found.bytes;
    const std::uint32_t noteLength = converted ? convertedLength : found.length;
    const std::int32_t baseOffset = converted ? 0 : static_cast<std::int32_t>(found.baseOffset);
    if (block && blockLength) {
        *blockLength = kMakerNoteBlobHeaderSize + noteLength;
        *block = new (std::nothrow) BYTE[*blockLength];
        if (*block == nullptr) {
            *blockLength = 0;
        } else {
            const std::int32_t header[2] = {found.little ? 1 : 0, baseOffset};
            for (int word = 0; word < 2; ++word)
                for (int i = 0; i < 4; ++i)
                    (*block)[word * 4 + i] = static_cast<BYTE>(std::uint32_t(header[word]) >> (8 * i));
            std::memcpy(*block + kMakerNoteBlobHeaderSize, noteBytes, noteLength);
        }
    }
    return result;
}

#include "metadata/write/ExifBlockWriter.h"

#include "metadata/exif/ExifReader.h"
#include "metadata/exif/TiffFileView.h"

#include <algorithm>
#include <set>

namespace {

constexpr std::uint16_t kInteropIfdPointerTag = 0xA005;
constexpr std::uint16_t kMakerNoteTag = 0x927C;
constexpr std::uint16_t kThumbnailOffsetTag = 0x0201;
constexpr std::uint16_t kThumbnailLengthTag = 0x0202;

struct Entry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    std::vector<BYTE> value;   // in the block's byte order
};

using Directory = std::vector<Entry>;

struct Block {
    bool little = true;
    Directory ifd0, exif, interop, gps, ifd1;
    std::vector<BYTE> thumbnail;
    std::uint32_t makerOffset = 0;   // 0: no maker note stored outside its entry
    std::uint32_t makerLength = 0;
};

enum class ReadResult { kOk, kBad, kUnsupported };

bool IsPointerTag(std::uint16_t tag)
{
    return tag == kExifIfdPointerTag || tag == kGpsIfdPointerTag || tag == kInteropIfdPointerTag;
}

// Entries whose values are offsets to data this writer does not know how to
// move along.
bool HoldsForeignOffsets(std::uint16_t tag)
{
    return tag == 0x0111 || tag == 0x0144 || tag == 0x014A || tag == 0x0117 || tag == 0x0145;
}

struct ReadDirectory {
    std::uint32_t offset = 0;
    Directory entries;
    std::uint32_t exifPointer = 0, gpsPointer = 0, interopPointer = 0, next = 0;
};

ReadResult ReadIfd(const TiffFileView& reader, std::uint32_t offset, std::set<std::uint32_t>& seen, ReadDirectory& out,
                   Block& block, bool isExif)
{
    std::vector<std::size_t> positions;
    if (!seen.insert(offset).second || !reader.Entries(offset, positions, out.next))
        return ReadResult::kBad;
    out.offset = offset;
    for (const std::size_t at : positions) {
        Entry entry{reader.U16(at), reader.U16(at + 2), reader.U32(at + 4), {}};
        if (IsPointerTag(entry.tag)) {
            const std::uint32_t pointer = reader.U32(at + 8);
            (entry.tag == kExifIfdPointerTag ? out.exifPointer
             : entry.tag == kGpsIfdPointerTag ? out.gpsPointer
                                              : out.interopPointer) = pointer;
            continue;
        }
        // An entry of a type whose size is unknown cannot be carried over,
        // and dropping it would lose data: the block is left as it is.
        if (ExifTypeSize(entry.type) == 0 || HoldsForeignOffsets(entry.tag))
            return ReadResult::kUnsupported;
        const std::uint64_t size = std::uint64_t{ExifTypeSize(entry.type)} * entry.count;
        std::uint64_t valueAt = at + 8;
        if (size > 4) {
            valueAt = reader.U32(at + 8);
            if (!reader.Fits(valueAt, size))
                return ReadResult::kBad;
        }
        entry.value.assign(reader.At(valueAt), reader.At(valueAt + size));
        if (isExif && entry.tag == kMakerNoteTag && size > 4) {
            block.makerOffset = static_cast<std::uint32_t>(valueAt);
            block.makerLength = static_cast<std::uint32_t>(size);
        }
        out.entries.push_back(std::move(entry));
    }
    return ReadResult::kOk;
}

ReadResult ReadBlock(const std::vector<BYTE>& data, Block& block)
{
    TiffFileView reader(data);
    if (!reader.Open())
        return ReadResult::kBad;
    block.little = reader.Little();
    std::set<std::uint32_t> seen;
    ReadDirectory ifd0;
    ReadResult result = ReadIfd(reader, reader.U32(4), seen, ifd0, block, false);
    if (result != ReadResult::kOk)
        return result;
    block.ifd0 = std::move(ifd0.entries);
    if (ifd0.exifPointer) {
        ReadDirectory exif;
        if ((result = ReadIfd(reader, ifd0.exifPointer, seen, exif, block, true)) != ReadResult::kOk)
            return result;
        block.exif = std::move(exif.entries);
        if (exif.interopPointer) {
            ReadDirectory interop;
            if ((result = ReadIfd(reader, exif.interopPointer, seen, interop, block, false)) != ReadResult::kOk)
                return result;
            block.interop = std::move(interop.entries);
        }
    }
    if (ifd0.gpsPointer) {
        ReadDirectory gps;
        if ((result = ReadIfd(reader, ifd0.gpsPointer, seen, gps, block, false)) != ReadResult::kOk)
            return result;
        block.gps = std::move(gps.entries);
    }
    if (ifd0.next) {
        ReadDirectory ifd1;
        if ((result = ReadIfd(reader, ifd0.next, seen, ifd1, block, false)) != ReadResult::kOk)
            return result;
        std::uint32_t thumbOffset = 0, thumbLength = 0;
        for (const Entry& entry : ifd1.entries) {
            if (entry.tag == kThumbnailOffsetTag && entry.value.size() == 4)
                thumbOffset = TiffFileView(entry.value.data(), entry.value.size(), block.little).U32(0);
            if (entry.tag == kThumbnailLengthTag && entry.value.size() == 4)
                thumbLength = TiffFileView(entry.value.data(), entry.value.size(), block.little).U32(0);
        }
        if (thumbOffset && reader.Fits(thumbOffset, thumbLength))
            block.thumbnail.assign(data.begin() + thumbOffset, data.begin() + thumbOffset + thumbLength);
        block.ifd1 = std::move(ifd1.entries);
    }
    return ReadResult::kOk;
}

// The values of a table entry (little-endian) in the block's order.
std::vector<BYTE> ToBlockOrder(const MetadataTagEntry& entry, bool little)
{
    std::vector<BYTE> bytes(entry.Data(), entry.Data() + entry.ByteCount());
    if (little)
        return bytes;
    std::size_t unit = ExifTypeSize(entry.Type());
    if (entry.Type() == kExifRational || entry.Type() == kExifSRational)
        unit = 4;
    if (unit > 1)
        for (std::size_t at = 0; at + unit <= bytes.size(); at += unit)
            std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + unit));
    return bytes;
}

bool BelongsInExifDirectory(std::uint16_t tag)
{
    return (tag >= 0x829A && tag <= 0x829D) || (tag >= 0x8822 && tag <= 0x8835 && tag != kGpsIfdPointerTag) ||
           (tag >= 0x9000 && tag <= 0xA4FF && tag != kInteropIfdPointerTag);
}

Directory& DirectoryFor(Block& block, std::uint16_t tag)
{
    if (tag >= kGpsTagBase && tag <= kGpsTagBase + 0xFF)
        return block.gps;
    for (Directory* directory : {&block.ifd0, &block.exif})
        for (const Entry& entry : *directory)
            if (entry.tag == tag)
                return *directory;
    return BelongsInExifDirectory(tag) ? block.exif : block.ifd0;
}

// True when the change altered the block.
bool Apply(Block& block, const MetadataTagEntry& change, bool& touchesMakerNote)
{
    const std::uint16_t tableTag = change.Tag();
    if (tableTag < 0x100 || IsPointerTag(tableTag))
        return false;
    Directory& directory = DirectoryFor(block, tableTag);
    const std::uint16_t tag = &directory == &block.gps ? static_cast<std::uint16_t>(tableTag - kGpsTagBase) : tableTag;
    auto found = std::find_if(directory.begin(), directory.end(), [tag](const Entry& e) { return e.tag == tag; });
    if (change.Count() == 0) {
        if (found == directory.end())
            return false;
        touchesMakerNote = touchesMakerNote || (&directory == &block.exif && tag == kMakerNoteTag);
        directory.erase(found);
        return true;
    }
    Entry entry{tag, change.Type(), change.Count(), ToBlockOrder(change, block.little)};
    if (found != directory.end()) {
        if (found->type == entry.type && found->count == entry.count && found->value == entry.value)
            return false;
        touchesMakerNote = touchesMakerNote || (&directory == &block.exif && tag == kMakerNoteTag);
        *found = std::move(entry);
        return true;
    }
    touchesMakerNote = touchesMakerNote || (&directory == &block.exif && tag == kMakerNoteTag);
    directory.push_back(std::move(entry));
    return true;
}

// Places pieces one after the other, stepping over the maker note's bytes.
class Layout {
public:
    Layout(std::uint32_t reservedStart, std::uint32_t reservedLength)
        : m_start(reservedStart), m_end(reservedStart + reservedLength)
    {
    }
    std::uint32_t Place(std::uint64_t size)
    {
        std::uint64_t at = (m_cursor + 1) & ~std::uint64_t{1};
        if (m_end > m_start && at < m_end && at + size > m_start)
            at = (std::uint64_t{m_end} + 1) & ~std::uint64_t{1};
        m_cursor = at + size;
        return static_cast<std::uint32_t>(at);
    }
    std::uint64_t End() const { return std::max<std::uint64_t>(m_cursor, m_end); }

private:
    std::uint32_t m_start, m_end;
    std::uint64_t m_cursor = 8;
};

class Writer {
public:
    Writer(std::vector<BYTE>& out, bool little) : m_out(out), m_little(little) {}
    void U16(std::size_t at, std::uint16_t v)
    {
        m_out[at + (m_little ? 0 : 1)] = static_cast<BYTE>(v);
        m_out[at + (m_little ? 1 : 0)] = static_cast<BYTE>(v >> 8);
    }
    void U32(std::size_t at, std::uint32_t v)
    {
        U16(at + (m_little ? 0 : 2), static_cast<std::uint16_t>(v));
        U16(at + (m_little ? 2 : 0), static_cast<std::uint16_t>(v >> 16));
    }
    void Bytes(std::size_t at, const std::vector<BYTE>& bytes) { std::copy(bytes.begin(), bytes.end(), m_out.begin() + static_cast<std::ptrdiff_t>(at)); }

private:
    std::vector<BYTE>& m_out;
    bool m_little;
};

struct Placed {
    explicit Placed(Directory directory) : entries(std::move(directory)) {}
    Directory entries;                 // sorted, pointers included
    std::uint32_t at = 0;
    std::vector<std::uint32_t> valueAt;
};

std::uint64_t DirectorySize(const Directory& d)
{
    return 2 + 12ull * d.size() + 4;
}

Entry PointerEntry(std::uint16_t tag)
{
    return Entry{tag, kExifLong, 1, std::vector<BYTE>(4)};
}

}  // namespace

bool FindMakerNote(const std::vector<BYTE>& block, std::uint32_t& offset, std::uint32_t& length)
{
    Block read;
    if (ReadBlock(block, read) != ReadResult::kOk || read.makerOffset == 0)
        return false;
    offset = read.makerOffset;
    length = read.makerLength;
    return true;
}

ExifWriteResult UpdateExifBlock(const std::vector<BYTE>& original, const ExifMetadata& changes,
                                std::vector<BYTE>& out)
{
    Block block;
    if (!original.empty()) {
        const ReadResult read = ReadBlock(original, block);
        if (read != ReadResult::kOk)
            return read == ReadResult::kBad ? ExifWriteResult::kBadBlock : ExifWriteResult::kUnsupported;
    }
    bool changed = false, touchesMakerNote = false;
    for (const MetadataTagEntry* change : changes)
        changed = Apply(block, *change, touchesMakerNote) || changed;
    if (!changed && !original.empty()) {
        out = original;
        return ExifWriteResult::kUnchanged;
    }
    if (touchesMakerNote && block.makerOffset != 0)
        return ExifWriteResult::kMakerNoteWouldMove;

    // The directories in writing order, with their pointers as entries.
    const bool hasInterop = !block.interop.empty();
    const bool hasExif = !block.exif.empty() || hasInterop;
    const bool hasGps = !block.gps.empty();
    const bool hasIfd1 = !block.ifd1.empty();
    Placed ifd0(block.ifd0), exif(block.exif), interop(block.interop), gps(block.gps), ifd1(block.ifd1);
    if (hasExif)
        ifd0.entries.push_back(PointerEntry(kExifIfdPointerTag));
    if (hasGps)
        ifd0.entries.push_back(PointerEntry(kGpsIfdPointerTag));
    if (hasInterop)
        exif.entries.push_back(PointerEntry(kInteropIfdPointerTag));
    std::vector<Placed*> order{&ifd0};
    if (hasExif)
        order.push_back(&exif);
    if (hasInterop)
        order.push_back(&interop);
    if (hasGps)
        order.push_back(&gps);
    if (hasIfd1)
        order.push_back(&ifd1);

    Layout layout(block.makerOffset, block.makerLength);
    if (block.makerOffset != 0 && block.makerOffset < 8)
        return ExifWriteResult::kMakerNoteWouldMove;
    for (Placed* directory : order) {
        std::stable_sort(directory->entries.begin(), directory->entries.end(),
                         [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
        directory->at = layout.Place(DirectorySize(directory->entries));
        for (const Entry& entry : directory->entries) {
            const bool pinned = directory == &exif && entry.tag == kMakerNoteTag && block.makerOffset != 0;
            directory->valueAt.push_back(pinned               ? block.makerOffset
                                         : entry.value.size() > 4 ? layout.Place(entry.value.size())
                                                                  : 0);
        }
    }
    const std::uint32_t thumbnailAt =
        hasIfd1 && !block.thumbnail.empty() ? layout.Place(block.thumbnail.size()) : 0;
    if (layout.End() > 0xFFFFFFFFull)
        return ExifWriteResult::kUnsupported;

    out.assign(static_cast<std::size_t>(layout.End()), 0);
    Writer writer(out, block.little);
    out[0] = out[1] = block.little ? 'I' : 'M';
    writer.U16(2, 42);
    writer.U32(4, ifd0.at);
    if (block.makerOffset != 0)
        std::copy(original.begin() + block.makerOffset, original.begin() + block.makerOffset + block.makerLength,
                  out.begin() + block.makerOffset);
    auto pointerTarget = [&](std::uint16_t tag) -> std::uint32_t {
        switch (tag) {
        case kExifIfdPointerTag: return exif.at;
        case kGpsIfdPointerTag: return gps.at;
        case kInteropIfdPointerTag: return interop.at;
        default: return 0;
        }
    };
    for (Placed* directory : order) {
        writer.U16(directory->at, static_cast<std::uint16_t>(directory->entries.size()));
        for (std::size_t i = 0; i < directory->entries.size(); ++i) {
            Entry entry = directory->entries[i];
            const std::size_t at = directory->at + 2 + 12 * i;
            if (IsPointerTag(entry.tag) && directory != &ifd1)
                Writer(entry.value, block.little).U32(0, pointerTarget(entry.tag));
            if (directory == &ifd1 && entry.tag == kThumbnailOffsetTag && entry.value.size() == 4)
                Writer(entry.value, block.little).U32(0, thumbnailAt);
            writer.U16(at, entry.tag);
            writer.U16(at + 2, entry.type);
            writer.U32(at + 4, entry.count);
            if (entry.value.size() > 4) {
                writer.U32(at + 8, directory->valueAt[i]);
                if (directory->valueAt[i] != block.makerOffset || block.makerOffset == 0)
                    writer.Bytes(directory->valueAt[i], entry.value);
            } else {
                writer.Bytes(at + 8, entry.value);
            }
        }
        const std::uint32_t next = directory == &ifd0 && hasIfd1 ? ifd1.at : 0;
        writer.U32(directory->at + 2 + 12 * directory->entries.size(), next);
    }
    if (thumbnailAt)
        writer.Bytes(thumbnailAt, block.thumbnail);
    return ExifWriteResult::kWritten;
}

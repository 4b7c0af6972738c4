#include "tiff/TiffExifBlock.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint16_t kExifPointer = 34665;
constexpr std::uint16_t kGpsPointer = 34853;
constexpr std::uint16_t kInteropPointer = 40965;
constexpr std::uint16_t kMakerNote = 37500;
constexpr int kMaxDepth = 3;
constexpr std::uint64_t kMaxOffset = 0xFFFFFFFFu;

bool IsPointerTag(std::uint16_t tag)
{
    return tag == kExifPointer || tag == kGpsPointer || tag == kInteropPointer;
}

void AlignEven(ByteBlock& out)
{
    if (out.size() & 1)
        out.push_back(0);
}

bool AppendDirectory(const TiffFileView& source, std::uint32_t at, bool refuseMakerNote, int depth, ByteBlock& out,
                     std::uint32_t& position);

// Copies the values of `entries` from `source` to the end of `out` (same
// byte order), following pointer tags into their sub-directories, and
// gives the entries with their offsets moved.
bool AppendEntries(const TiffFileView& source, const std::vector<std::size_t>& entries, bool refuseMakerNote,
                   int depth, ByteBlock& out, std::vector<ByteBlock>& raws)
{
    const bool little = source.Little();
    for (std::size_t at : entries) {
        const std::uint16_t tag = source.U16(at), type = source.U16(at + 2);
        if (TiffFileView::TypeSize(type) == 0 || (refuseMakerNote && tag == kMakerNote))
            return false;
        ByteBlock value;
        if (!source.Value(at, value))
            return false;
        ByteBlock raw;
        PutTiff16(raw, little, tag);
        PutTiff16(raw, little, type);
        PutTiff32(raw, little, source.U32(at + 4));
        if (IsPointerTag(tag) && (type == 4 || type == 13) && source.U32(at + 4) == 1) {
            std::uint32_t position = 0;
            if (depth >= kMaxDepth || !AppendDirectory(source, source.U32(at + 8), refuseMakerNote, depth + 1, out,
                                                       position))
                return false;
            PutTiff32(raw, little, position);
        } else if (value.size() <= 4) {
            raw.insert(raw.end(), value.begin(), value.end());
            raw.resize(12, 0);
        } else {
            AlignEven(out);
            if (out.size() + value.size() > kMaxOffset)
                return false;
            PutTiff32(raw, little, static_cast<std::uint32_t>(out.size()));
            out.insert(out.end(), value.begin(), value.end());
        }
        raws.push_back(std::move(raw));
    }
    return true;
}

// A directory's values, then the directory itself (its chain cut).
bool AppendDirectory(const TiffFileView& source, std::uint32_t at, bool refuseMakerNote, int depth, ByteBlock& out,
                     std::uint32_t& position)
{
    std::vector<std::size_t> entries;
    std::vector<ByteBlock> raws;
    std::uint32_t next = 0;
    if (!source.Entries(at, entries, next) || !AppendEntries(source, entries, refuseMakerNote, depth, out, raws))
        return false;
    AlignEven(out);
    if (out.size() + 6 + 12 * raws.size() > kMaxOffset)
        return false;
    position = static_cast<std::uint32_t>(out.size());
    PutTiff16(out, source.Little(), static_cast<std::uint16_t>(raws.size()));
    for (const ByteBlock& raw : raws)
        out.insert(out.end(), raw.begin(), raw.end());
    PutTiff32(out, source.Little(), 0);
    return true;
}

// The first directory's entries that belong to the EXIF block, by tag.
bool ExifEntries(const TiffFileView& view, std::vector<std::size_t>& owned)
{
    std::vector<std::size_t> entries;
    std::uint32_t next = 0;
    if (!view.Entries(view.U32(4), entries, next))
        return false;
    owned.clear();
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(owned),
                 [&](std::size_t at) { return IsExifBlockTag(view.U16(at)); });
    std::stable_sort(owned.begin(), owned.end(),
                     [&](std::size_t a, std::size_t b) { return view.U16(a) < view.U16(b); });
    return true;
}

}  // namespace

bool IsExifBlockTag(std::uint16_t tag)
{
    switch (tag) {
    case 270:     // ImageDescription
    case 271:     // Make
    case 272:     // Model
    case 305:     // Software
    case 306:     // DateTime
    case 315:     // Artist
    case 33432:   // Copyright
    case kExifPointer:
    case kGpsPointer:
        return true;
    default:
        return false;
    }
}

bool ExtractTiffExifBlock(const std::uint8_t* data, std::size_t size, ByteBlock& block)
{
    TiffFileView view(data, size);
    std::vector<std::size_t> owned;
    if (!view.Open() || !ExifEntries(view, owned))
        return false;
    block.clear();
    if (owned.empty())
        return true;
    const bool little = view.Little();
    block.insert(block.end(), data, data + 4);
    PutTiff32(block, little, 0);
    std::vector<ByteBlock> raws;
    if (!AppendEntries(view, owned, false, 0, block, raws))
        return false;
    AlignEven(block);
    PatchTiff32(block, 4, little, static_cast<std::uint32_t>(block.size()));
    PutTiff16(block, little, static_cast<std::uint16_t>(raws.size()));
    for (const ByteBlock& raw : raws)
        block.insert(block.end(), raw.begin(), raw.end());
    PutTiff32(block, little, 0);
    return true;
}

bool AppendTiffExifBlock(const ByteBlock& block, bool little, ByteBlock& out, std::vector<ByteBlock>& entries)
{
    TiffFileView view(block);
    std::vector<std::size_t> all, owned;
    std::uint32_t next = 0;
    if (!view.Open() || view.Little() != little || !view.Entries(view.U32(4), all, next) ||
        !ExifEntries(view, owned) || owned.size() != all.size())
        return false;
    return AppendEntries(view, owned, true, 0, out, entries);
}

#include "metawrite/TiffContainer.h"

#include "tiff/TiffExifBlock.h"

#include <algorithm>
#include <set>

namespace {

constexpr std::uint16_t kXmpTag = 700;
constexpr std::uint16_t kIptcTag = 33723;
constexpr std::uint16_t kIccTag = 34675;
constexpr int kMaxDirectories = 100000;

bool IsMetadataTag(std::uint16_t tag)
{
    return tag == kXmpTag || tag == kIptcTag || tag == kIccTag;
}

// Entries whose values are file positions: their values differ between two
// files with the same content, so the payload takes what they point at.
bool IsPositionTag(std::uint16_t tag)
{
    return tag == 273 || tag == 324 || tag == 288 || tag == 513 || tag == 330 || tag == 34665 || tag == 34853 ||
           tag == 40965;
}

std::uint16_t EntryTag(const ByteBlock& raw, bool little)
{
    return static_cast<std::uint16_t>(little ? raw[0] | raw[1] << 8 : raw[0] << 8 | raw[1]);
}

}  // namespace

bool ReadTiffContainer(const ByteBlock& file, MetadataEdit& found, ByteBlock& payload)
{
    TiffFileView tiff(file);
    if (!tiff.Open())
        return false;
    payload.clear();
    ByteBlock exif;
    if (!ExtractTiffExifBlock(file.data(), file.size(), exif))
        return false;
    if (!exif.empty())
        found.exif = std::move(exif);
    std::set<std::uint32_t> seen;
    std::uint32_t offset = tiff.U32(4);
    for (int page = 0; offset != 0; ++page) {
        if (page == kMaxDirectories || !seen.insert(offset).second)
            return false;
        std::vector<std::size_t> entries;
        std::uint32_t next = 0;
        if (!tiff.Entries(offset, entries, next))
            return false;
        std::vector<std::uint32_t> dataOffsets, dataCounts;
        for (std::size_t at : entries) {
            const std::uint16_t tag = tiff.U16(at);
            ByteBlock value;
            if (page == 0 && IsMetadataTag(tag)) {
                if (!tiff.Value(at, value))
                    return false;
                (tag == kXmpTag ? found.xmp : tag == kIptcTag ? found.iptc : found.icc) = value;
                continue;
            }
            if (page == 0 && IsExifBlockTag(tag))
                continue;
            payload.insert(payload.end(), file.begin() + static_cast<std::ptrdiff_t>(at),
                           file.begin() + static_cast<std::ptrdiff_t>(at + 8));
            if (tag == 273 || tag == 324)
                tiff.Numbers(at, dataOffsets);
            else if (tag == 279 || tag == 325)
                tiff.Numbers(at, dataCounts);
            else if (!IsPositionTag(tag) && tiff.Value(at, value))
                payload.insert(payload.end(), value.begin(), value.end());
        }
        if (dataOffsets.size() != dataCounts.size())
            return false;
        for (std::size_t i = 0; i < dataOffsets.size(); ++i) {
            if (!tiff.Fits(dataOffsets[i], dataCounts[i]))
                return false;
            payload.insert(payload.end(), file.begin() + dataOffsets[i], file.begin() + dataOffsets[i] + dataCounts[i]);
        }
        offset = next;
    }
    return true;
}

bool RewriteTiffContainer(const ByteBlock& file, const MetadataEdit& edit, ByteBlock& out)
{
    TiffFileView tiff(file);
    if (!tiff.Open())
        return false;
    const bool little = tiff.Little();
    std::vector<std::size_t> entries;
    std::uint32_t next = 0;
    const std::uint32_t first = tiff.U32(4);
    if (first == 0 || !tiff.Entries(first, entries, next))
        return false;
    // A damaged EXIF block kept as it stands would be carried on unread.
    ByteBlock currentExif;
    if (!edit.exif && !ExtractTiffExifBlock(file.data(), file.size(), currentExif))
        return false;

    struct NewEntry {
        std::uint16_t tag;
        ByteBlock raw;     // the 12 bytes, its value offset patched later when `value` is set
        ByteBlock value;   // a value to append (more than 4 bytes)
    };
    std::vector<NewEntry> directory;
    auto edited = [&](std::uint16_t tag) -> const std::optional<ByteBlock>& {
        return tag == kXmpTag ? edit.xmp : tag == kIptcTag ? edit.iptc : edit.icc;
    };
    out = file;
    for (std::size_t at : entries) {
        const std::uint16_t tag = tiff.U16(at);
        if ((IsMetadataTag(tag) && edited(tag)) || (IsExifBlockTag(tag) && edit.exif))
            continue;
        directory.push_back({tag, ByteBlock(file.begin() + static_cast<std::ptrdiff_t>(at),
                                            file.begin() + static_cast<std::ptrdiff_t>(at + 12)),
                             {}});
    }
    if (edit.exif && !edit.exif->empty()) {
        std::vector<ByteBlock> exifEntries;
        if (!AppendTiffExifBlock(*edit.exif, little, out, exifEntries))
            return false;
        for (ByteBlock& raw : exifEntries)
            directory.push_back({EntryTag(raw, little), std::move(raw), {}});
    }
    for (std::uint16_t tag : {kXmpTag, kIptcTag, kIccTag}) {
        const std::optional<ByteBlock>& block = edited(tag);
        if (!block || block->empty())
            continue;
        if (block->size() > 0xFFFFFFFFu)
            return false;
        NewEntry entry{tag, {}, {}};
        PutTiff16(entry.raw, little, tag);
        PutTiff16(entry.raw, little, tag == kXmpTag ? 1 : 7);   // BYTE, UNDEFINED
        PutTiff32(entry.raw, little, static_cast<std::uint32_t>(block->size()));
        if (block->size() <= 4) {
            entry.raw.insert(entry.raw.end(), block->begin(), block->end());
            entry.raw.resize(12, 0);
        } else {
            PutTiff32(entry.raw, little, 0);
            entry.value = *block;
        }
        directory.push_back(std::move(entry));
    }
    std::stable_sort(directory.begin(), directory.end(),
                     [](const NewEntry& a, const NewEntry& b) { return a.tag < b.tag; });

    for (NewEntry& entry : directory) {
        if (entry.value.empty())
            continue;
        if (out.size() & 1)
            out.push_back(0);
        if (out.size() + entry.value.size() > 0xFFFFFFFFu)
            return false;
        PatchTiff32(entry.raw, 8, little, static_cast<std::uint32_t>(out.size()));
        out.insert(out.end(), entry.value.begin(), entry.value.end());
    }
    if (out.size() & 1)
        out.push_back(0);
    const std::uint64_t directoryAt = out.size();
    if (directoryAt + 6 + 12 * directory.size() > 0xFFFFFFFFu)
        return false;
    PutTiff16(out, little, static_cast<std::uint16_t>(directory.size()));
    for (const NewEntry& entry : directory)
        out.insert(out.end(), entry.raw.begin(), entry.raw.end());
    PutTiff32(out, little, next);
    PatchTiff32(out, 4, little, static_cast<std::uint32_t>(directoryAt));
    return true;
}

bool NormaliseTiffEdit(MetadataEdit& edit)
{
    if (!edit.exif || edit.exif->empty())
        return true;
    ByteBlock block;
    if (!ExtractTiffExifBlock(edit.exif->data(), edit.exif->size(), block))
        return false;
    edit.exif = std::move(block);
    return true;
}

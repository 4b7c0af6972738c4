#include "metawrite/TiffContainer.h"

#include <algorithm>
#include <set>

namespace {

constexpr std::uint16_t kXmpTag = 700;
constexpr std::uint16_t kIptcTag = 33723;
constexpr std::uint16_t kIccTag = 34675;
constexpr std::uint32_t kMaxEntries = 4096;
constexpr int kMaxDirectories = 100000;

std::uint32_t TypeSize(std::uint16_t type)
{
    static const std::uint32_t sizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
    return type < std::size(sizes) ? sizes[type] : 0;
}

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

class Tiff {
public:
    explicit Tiff(const ByteBlock& file) : m_file(file) {}
    bool Open()
    {
        if (m_file.size() < 8)
            return false;
        if (m_file[0] == 'I' && m_file[1] == 'I')
            m_little = true;
        else if (m_file[0] == 'M' && m_file[1] == 'M')
            m_little = false;
        else
            return false;
        return U16(2) == 42;   // BigTIFF is not written in place
    }
    bool Little() const { return m_little; }
    bool Fits(std::uint64_t at, std::uint64_t length) const
    {
        return at <= m_file.size() && length <= m_file.size() - at;
    }
    std::uint16_t U16(std::size_t at) const
    {
        return static_cast<std::uint16_t>(m_little ? m_file[at] | m_file[at + 1] << 8 : m_file[at] << 8 | m_file[at + 1]);
    }
    std::uint32_t U32(std::size_t at) const
    {
        const std::uint32_t a = U16(at), b = U16(at + 2);
        return m_little ? a | b << 16 : a << 16 | b;
    }
    // The value bytes of the entry at `at`, or false when they lie outside.
    bool Value(std::size_t at, ByteBlock& value) const
    {
        const std::uint64_t size = std::uint64_t{TypeSize(U16(at + 2))} * U32(at + 4);
        const std::uint64_t where = size <= 4 ? at + 8 : U32(at + 8);
        if (!Fits(where, size))
            return false;
        value.assign(m_file.begin() + static_cast<std::ptrdiff_t>(where),
                     m_file.begin() + static_cast<std::ptrdiff_t>(where + size));
        return true;
    }
    // The integer values of a SHORT or LONG entry.
    bool Numbers(std::size_t at, std::vector<std::uint32_t>& numbers) const
    {
        const std::uint16_t type = U16(at + 2);
        if (type != 3 && type != 4)
            return false;
        const std::uint64_t count = U32(at + 4);
        const std::uint64_t size = count * TypeSize(type);
        const std::uint64_t where = size <= 4 ? at + 8 : U32(at + 8);
        if (!Fits(where, size))
            return false;
        numbers.clear();
        for (std::uint64_t i = 0; i < count; ++i)
            numbers.push_back(type == 3 ? U16(where + 2 * i) : U32(where + 4 * i));
        return true;
    }
    // The entries of the directory at `offset` (their positions).
    bool Entries(std::uint32_t offset, std::vector<std::size_t>& entries, std::uint32_t& next) const
    {
        if (!Fits(offset, 2))
            return false;
        const std::uint32_t count = U16(offset);
        if (count > kMaxEntries || !Fits(offset + 2ull, 12ull * count + 4))
            return false;
        entries.clear();
        for (std::uint32_t i = 0; i < count; ++i)
            entries.push_back(offset + 2 + 12 * i);
        next = U32(offset + 2 + 12 * count);
        return true;
    }
    const ByteBlock& File() const { return m_file; }

private:
    const ByteBlock& m_file;
    bool m_little = true;
};

void Put16(ByteBlock& out, bool little, std::uint16_t v)
{
    if (little)
        out.insert(out.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
    else
        out.insert(out.end(), {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

void Put32(ByteBlock& out, bool little, std::uint32_t v)
{
    Put16(out, little, static_cast<std::uint16_t>(little ? v : v >> 16));
    Put16(out, little, static_cast<std::uint16_t>(little ? v >> 16 : v));
}

void Patch32(ByteBlock& out, std::size_t at, bool little, std::uint32_t v)
{
    ByteBlock bytes;
    Put32(bytes, little, v);
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

bool ReadTiffContainer(const ByteBlock& file, MetadataEdit& found, ByteBlock& payload)
{
    Tiff tiff(file);
    if (!tiff.Open())
        return false;
    payload.clear();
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
    Tiff tiff(file);
    if (!tiff.Open())
        return false;
    const bool little = tiff.Little();
    std::vector<std::size_t> entries;
    std::uint32_t next = 0;
    const std::uint32_t first = tiff.U32(4);
    if (first == 0 || !tiff.Entries(first, entries, next))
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
    for (std::size_t at : entries) {
        const std::uint16_t tag = tiff.U16(at);
        if (IsMetadataTag(tag) && edited(tag))
            continue;
        directory.push_back({tag, ByteBlock(file.begin() + static_cast<std::ptrdiff_t>(at),
                                            file.begin() + static_cast<std::ptrdiff_t>(at + 12)),
                             {}});
    }
    for (std::uint16_t tag : {kXmpTag, kIptcTag, kIccTag}) {
        const std::optional<ByteBlock>& block = edited(tag);
        if (!block || block->empty())
            continue;
        if (block->size() > 0xFFFFFFFFu)
            return false;
        NewEntry entry{tag, {}, {}};
        Put16(entry.raw, little, tag);
        Put16(entry.raw, little, tag == kXmpTag ? 1 : 7);   // BYTE, UNDEFINED
        Put32(entry.raw, little, static_cast<std::uint32_t>(block->size()));
        if (block->size() <= 4) {
            entry.raw.insert(entry.raw.end(), block->begin(), block->end());
            entry.raw.resize(12, 0);
        } else {
            Put32(entry.raw, little, 0);
            entry.value = *block;
        }
        directory.push_back(std::move(entry));
    }
    std::stable_sort(directory.begin(), directory.end(),
                     [](const NewEntry& a, const NewEntry& b) { return a.tag < b.tag; });

    out = file;
    for (NewEntry& entry : directory) {
        if (entry.value.empty())
            continue;
        if (out.size() & 1)
            out.push_back(0);
        if (out.size() + entry.value.size() > 0xFFFFFFFFu)
            return false;
        Patch32(entry.raw, 8, little, static_cast<std::uint32_t>(out.size()));
        out.insert(out.end(), entry.value.begin(), entry.value.end());
    }
    if (out.size() & 1)
        out.push_back(0);
    const std::uint64_t directoryAt = out.size();
    if (directoryAt + 6 + 12 * directory.size() > 0xFFFFFFFFu)
        return false;
    Put16(out, little, static_cast<std::uint16_t>(directory.size()));
    for (const NewEntry& entry : directory)
        out.insert(out.end(), entry.raw.begin(), entry.raw.end());
    Put32(out, little, next);
    Patch32(out, 4, little, static_cast<std::uint32_t>(directoryAt));
    return true;
}

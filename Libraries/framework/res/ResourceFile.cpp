#include "framework/res/ResourceFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr size_t kMaxContainer = 512u << 20;

WORD ReadWord(const std::vector<BYTE>& b, size_t at) { return static_cast<WORD>(b[at] | (b[at + 1] << 8)); }
DWORD ReadDword(const std::vector<BYTE>& b, size_t at)
{
    return static_cast<DWORD>(b[at]) | (static_cast<DWORD>(b[at + 1]) << 8) | (static_cast<DWORD>(b[at + 2]) << 16) |
           (static_cast<DWORD>(b[at + 3]) << 24);
}

// Reads an ordinal or a zero-terminated UTF-16 string within [at, end).
bool ReadId(const std::vector<BYTE>& b, size_t& at, size_t end, ResourceId& id)
{
    if (at + 2 > end)
        return false;
    if (ReadWord(b, at) == 0xFFFF) {
        if (at + 4 > end)
            return false;
        id.isOrdinal = true;
        id.ordinal = ReadWord(b, at + 2);
        at += 4;
        return true;
    }
    id.isOrdinal = false;
    id.name.clear();
    for (;;) {
        if (at + 2 > end)
            return false;
        const char16_t unit = ReadWord(b, at);
        at += 2;
        if (unit == 0)
            return true;
        id.name.push_back(unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 32) : unit);
    }
}

size_t Align4(size_t v) { return (v + 3) & ~size_t{3}; }

} // namespace

bool ResourceFile::Parse(std::vector<BYTE> bytes)
{
    std::vector<ResourceEntry> entries;
    size_t at = 0;
    while (at < bytes.size()) {
        if (at + 8 > bytes.size())
            return false;
        const DWORD dataSize = ReadDword(bytes, at);
        const DWORD headerSize = ReadDword(bytes, at + 4);
        if (headerSize < 32 || at + headerSize > bytes.size() || dataSize > bytes.size() - at - headerSize)
            return false;
        const size_t headerEnd = at + headerSize;
        size_t cursor = at + 8;
        ResourceEntry entry;
        if (!ReadId(bytes, cursor, headerEnd, entry.type) || !ReadId(bytes, cursor, headerEnd, entry.name))
            return false;
        cursor = Align4(cursor);
        // DataVersion (4), MemoryFlags (2), LanguageId (2), Version (4), Characteristics (4).
        if (cursor + 16 > headerEnd)
            return false;
        entry.language = ReadWord(bytes, cursor + 6);
        entry.offset = headerEnd;
        entry.size = dataSize;
        // The leading empty entry marks the format and carries nothing.
        if (!(entry.type.isOrdinal && entry.type.ordinal == 0 && dataSize == 0))
            entries.push_back(entry);
        at = Align4(headerEnd + dataSize);
    }
    bytes_ = std::move(bytes);
    entries_ = std::move(entries);
    return true;
}

bool ResourceFile::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size < 0 || static_cast<size_t>(size) > kMaxContainer)
        return false;
    in.seekg(0);
    std::vector<BYTE> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return false;
    return Parse(std::move(bytes));
}

const ResourceEntry* ResourceFile::Find(const ResourceId& type, const ResourceId& name, WORD language) const
{
    const ResourceEntry* best = nullptr;
    int bestRank = 0;
    for (const ResourceEntry& e : entries_) {
        if (!(e.type == type) || !(e.name == name))
            continue;
        int rank = 1;
        if (e.language == language)
            rank = 5;
        else if ((e.language & 0x3FF) == (language & 0x3FF))
            rank = 4;
        else if (e.language == 0)
            rank = 3;
        else if (e.language == 0x0409)
            rank = 2;
        if (rank > bestRank) {
            best = &e;
            bestRank = rank;
        }
    }
    return best;
}

#pragma once
// A compiled resource container (.res): a sequence of entries, each a
// header (sizes, type and name as ordinal or UTF-16 string, language) and
// its data, both aligned to 4 bytes. The reader checks every size against
// the file and refuses a container that does not add up.
#include "platform/WinTypes.h"

#include <optional>
#include <string>
#include <vector>

// A type or name: a number (ordinal) or an upper-cased string.
struct ResourceId {
    bool isOrdinal = true;
    WORD ordinal = 0;
    std::u16string name;
    bool operator==(const ResourceId&) const = default;
};

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    WORD language = 0;
    size_t offset = 0; // of the data in the container
    DWORD size = 0;
};

class ResourceFile {
public:
    // Takes the bytes of a container; false (and nothing kept) when they
    // are not a well-formed container.
    bool Parse(std::vector<BYTE> bytes);
    bool Load(const std::string& path);

    const std::vector<ResourceEntry>& Entries() const { return entries_; }
    const BYTE* Data(const ResourceEntry& entry) const { return bytes_.data() + entry.offset; }
    // The best entry for a language: the exact one, then the same primary
    // language, then neutral, then US English, then any.
    const ResourceEntry* Find(const ResourceId& type, const ResourceId& name, WORD language) const;

private:
    std::vector<BYTE> bytes_;
    std::vector<ResourceEntry> entries_;
};

#pragma once
// One metadata item in host memory: its kind, its bytes in the kind's byte
// form (MetadataKinds.h) and, for the nested-list kind, its nested list.
// Reference counted: a new item holds one reference for its maker; the
// counts change atomically, the contents never change after construction,
// so an item may be read on any thread.
#include "platform/Guid.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CMetadataList;

class CMetadataItem {
public:
    CMetadataItem(const GUID& kind, std::vector<BYTE> bytes);
    // Takes a reference of the nested list.
    CMetadataItem(const GUID& kind, CMetadataList* nested);
    CMetadataItem(const CMetadataItem&) = delete;
    CMetadataItem& operator=(const CMetadataItem&) = delete;

    void AddRef();
    void Release();

    const GUID& Kind() const { return m_kind; }
    const BYTE* Data() const { return m_bytes.data(); }
    std::uint64_t Size() const { return m_bytes.size(); }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }
    // The nested list without a reference added, or null.
    CMetadataList* NestedList() const { return m_nested; }

protected:
    virtual ~CMetadataItem();

private:
    std::atomic<long> m_count{1};
    GUID m_kind;
    std::vector<BYTE> m_bytes;
    CMetadataList* m_nested = nullptr;
};

// An item whose bytes are an 8-bit text (without a terminating zero).
class CStringMetadataItem : public CMetadataItem {
public:
    CStringMetadataItem(const GUID& kind, const std::string& text);
    std::string Text() const;
};

// An item whose bytes are the content of a file, read when it is made (at
// most MD_MAX_ITEM_BYTES); a file that cannot be read gives an item without
// bytes, which Loaded() tells.
class CFileMetadataItem : public CMetadataItem {
public:
    CFileMetadataItem(const GUID& kind, const std::wstring& path);
    const std::wstring& Path() const { return m_path; }
    bool Loaded() const { return m_loaded; }

private:
    CFileMetadataItem(const GUID& kind, const std::wstring& path, std::optional<std::vector<BYTE>> bytes);
    static std::optional<std::vector<BYTE>> ReadFileBytes(const std::wstring& path);
    std::wstring m_path;
    bool m_loaded;
};

#pragma once
// What enumeration by index serves from memory: for a few keys at a time,
// all values (or sub-key names) in enumeration order, read with one query.
// Writes of this connection are applied to them as they are made; writes of
// other connections show in the database's data version, which the hive
// compares when an enumeration starts (index 0) and when it runs past the
// end, so that one pass sees another process's writes as of its start and
// the next pass sees them all.
#include "platform/WinTypes.h"
#include "platform/registry/StoredValue.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace registry_detail {


class EnumSnapshots {
public:
    struct Value {
        StoredValue value;
        std::string fold;  // the folded name, made when a write first looks for it
    };
    struct Values {
        KeyId key = 0;
        std::int64_t dataVersion = 0;
        std::deque<Value> entries;  // erasing at the front, as clearing a key value by value does, stays cheap
    };
    struct SubKeys {
        KeyId key = 0;
        std::int64_t dataVersion = 0;
        std::vector<std::wstring> names;
    };

    EnumSnapshots();
    ~EnumSnapshots();
    EnumSnapshots(const EnumSnapshots&) = delete;
    EnumSnapshots& operator=(const EnumSnapshots&) = delete;

    Values* FindValues(KeyId key);
    // An empty snapshot of the key's values for the caller to fill in
    // enumeration order (dropped again when reading them fails).
    Values& PutValues(KeyId key, std::int64_t dataVersion);
    static void AddValue(Values& values, StoredValue value);
    // The value at the index, or null past the end.
    static const StoredValue* ValueAt(const Values& values, DWORD index);
    SubKeys* FindSubKeys(KeyId key);
    SubKeys& PutSubKeys(KeyId key, std::int64_t dataVersion, std::vector<std::wstring> names);

    void DropValues(KeyId key);
    void DropSubKeys(KeyId key);
    // After this connection set or deleted a value: an existing value keeps
    // its place, a new one comes last.
    void ValueSet(KeyId key, const std::wstring& name, DWORD type, const BYTE* data, size_t size);
    void ValueDeleted(KeyId key, const std::wstring& name);
    // After keys were created: sub-key lists change.
    void KeysCreated();
    // After keys were deleted: their values go with them.
    void Clear();

private:
    std::deque<Value>::iterator FindValue(Values& snapshot, const std::wstring& name);

    std::vector<Values> m_values;
    std::vector<SubKeys> m_subKeys;
    size_t m_nextValues = 0;
    size_t m_nextSubKeys = 0;
};

}  // namespace registry_detail

#include "platform/registry/EnumSnapshots.h"

#include "platform/registry/RegistryText.h"

#include <algorithm>

namespace registry_detail {

namespace {

// Enough for the keys that are enumerated at the same time; more take turns.
constexpr size_t kSnapshots = 8;

template <typename Snapshot>
Snapshot* Find(std::vector<Snapshot>& snapshots, KeyId key)
{
    for (Snapshot& snapshot : snapshots) {
        if (snapshot.key == key)
            return &snapshot;
    }
    return nullptr;
}

template <typename Snapshot>
Snapshot& Slot(std::vector<Snapshot>& snapshots, size_t& next, KeyId key)
{
    if (Snapshot* found = Find(snapshots, key))
        return *found;
    if (snapshots.size() < kSnapshots)
        return snapshots.emplace_back();
    Snapshot& slot = snapshots[next];
    next = (next + 1) % kSnapshots;
    return slot;
}

template <typename Snapshot>
void Drop(std::vector<Snapshot>& snapshots, KeyId key)
{
    if (Snapshot* found = Find(snapshots, key))
        *found = Snapshot();  // key 0 is never a key
}

}  // namespace

EnumSnapshots::EnumSnapshots() = default;
EnumSnapshots::~EnumSnapshots() = default;

EnumSnapshots::Values* EnumSnapshots::FindValues(KeyId key) { return Find(m_values, key); }

EnumSnapshots::Values& EnumSnapshots::PutValues(KeyId key, std::int64_t dataVersion)
{
    Values& snapshot = Slot(m_values, m_nextValues, key);
    snapshot.key = key;
    snapshot.dataVersion = dataVersion;
    snapshot.entries.clear();
    return snapshot;
}

void EnumSnapshots::AddValue(Values& values, StoredValue value)
{
    values.entries.push_back(Value{std::move(value), std::string()});
}

const StoredValue* EnumSnapshots::ValueAt(const Values& values, DWORD index)
{
    return index < values.entries.size() ? &values.entries[index].value : nullptr;
}

EnumSnapshots::SubKeys* EnumSnapshots::FindSubKeys(KeyId key) { return Find(m_subKeys, key); }

EnumSnapshots::SubKeys& EnumSnapshots::PutSubKeys(KeyId key, std::int64_t dataVersion, std::vector<std::wstring> names)
{
    SubKeys& snapshot = Slot(m_subKeys, m_nextSubKeys, key);
    snapshot = SubKeys{key, dataVersion, std::move(names)};
    return snapshot;
}

void EnumSnapshots::DropValues(KeyId key) { Drop(m_values, key); }

void EnumSnapshots::DropSubKeys(KeyId key) { Drop(m_subKeys, key); }

std::deque<EnumSnapshots::Value>::iterator EnumSnapshots::FindValue(Values& snapshot, const std::wstring& name)
{
    const std::string fold = FoldName(name);
    for (auto entry = snapshot.entries.begin(); entry != snapshot.entries.end(); ++entry) {
        if (entry->fold.empty())
            entry->fold = FoldName(entry->value.name);
        if (entry->fold == fold)
            return entry;
    }
    return snapshot.entries.end();
}

void EnumSnapshots::ValueSet(KeyId key, const std::wstring& name, DWORD type, const BYTE* data, size_t size)
{
    Values* snapshot = FindValues(key);
    if (!snapshot)
        return;
    auto found = FindValue(*snapshot, name);
    if (found == snapshot->entries.end()) {
        snapshot->entries.push_back(Value{StoredValue{name, 0, {}}, FoldName(name)});
        found = snapshot->entries.end() - 1;
    }
    found->value.type = type;
    found->value.data.assign(data, data + size);
}

void EnumSnapshots::ValueDeleted(KeyId key, const std::wstring& name)
{
    Values* snapshot = FindValues(key);
    if (!snapshot)
        return;
    auto found = FindValue(*snapshot, name);
    if (found != snapshot->entries.end())
        snapshot->entries.erase(found);
}

void EnumSnapshots::KeysCreated()
{
    m_subKeys.clear();
    m_nextSubKeys = 0;
}

void EnumSnapshots::Clear()
{
    m_values.clear();
    m_nextValues = 0;
    KeysCreated();
}

}  // namespace registry_detail

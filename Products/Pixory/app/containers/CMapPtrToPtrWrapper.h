#pragma once
// The framework's pointer-to-pointer map with an ordered index of its keys,
// so that the tree controls can visit their items in a fixed order
// (ascending pointer value) whatever the hash layout. Neither keys nor
// values are owned.
//
// The index holds exactly the keys added through At and not yet removed
// through RemoveKey; the base map's own operations bypass it. An index
// entry's value is the slot's value before the caller's store, one
// assignment behind the map: users of the index rely on its keys only.
#include "framework/afx/CMap.h"

#include <map>

class CMapPtrToPtrWrapper : public CMapPtrToPtr {
public:
    using KeyIndex = std::map<void*, void*>;

    explicit CMapPtrToPtrWrapper(INT_PTR blockSize = 10) : CMapPtrToPtr(blockSize) {}

    // The value slot of key, added with a null value when new; the key joins
    // the index.
    void*& At(void* key);
    // Removes key from the index and the map; nonzero when the map held it.
    BOOL RemoveKey(void* key);

    const KeyIndex& GetKeyIndex() const { return m_keyIndex; }

private:
    KeyIndex m_keyIndex;
};

#pragma once
// Hash maps walked by POSITION in insertion order. The framework's block
// size and hash-table size are hints; lookups are by the key's hash.
#include "framework/afx/CObject.h"
#include "framework/afx/CString.h"
#include "framework/afx/Position.h"

#include <unordered_map>

template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
class CMap : public CObject {
public:
    using KeyType = KEY;
    using ValueType = VALUE;

    explicit CMap(INT_PTR blockSize = 10) { (void)blockSize; }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() override { RemoveAll(); }

    void InitHashTable(UINT size, BOOL allocateNow = TRUE)
    {
        (void)allocateNow;
        index_.reserve(size);
    }
    INT_PTR GetCount() const { return static_cast<INT_PTR>(index_.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return index_.empty() ? TRUE : FALSE; }

    BOOL Lookup(ARG_KEY key, VALUE& value) const
    {
        auto it = index_.find(KEY(key));
        if (it == index_.end())
            return FALSE;
        value = it->second->value;
        return TRUE;
    }
    // The value of `key`, added with a default value when missing.
    VALUE& operator[](ARG_KEY key)
    {
        KEY k(key);
        auto it = index_.find(k);
        if (it != index_.end())
            return it->second->value;
        Node* node = new Node{k, VALUE(), tail_, nullptr};
        (tail_ ? tail_->next : head_) = node;
        tail_ = node;
        index_.emplace(std::move(k), node);
        return node->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }
    BOOL RemoveKey(ARG_KEY key)
    {
        auto it = index_.find(KEY(key));
        if (it == index_.end())
            return FALSE;
        Node* node = it->second;
        index_.erase(it);
        (node->prev ? node->prev->next : head_) = node->next;
        (node->next ? node->next->prev : tail_) = node->prev;
        delete node;
        return TRUE;
    }
    void RemoveAll()
    {
        index_.clear();
        while (head_) {
            Node* next = head_->next;
            delete head_;
            head_ = next;
        }
        tail_ = nullptr;
    }

    POSITION GetStartPosition() const { return reinterpret_cast<POSITION>(head_); }
    // The entry at `at`; `at` moves on (null after the last entry).
    // BEFORE_START_POSITION stands for the first entry.
    void GetNextAssoc(POSITION& at, KEY& key, VALUE& value) const
    {
        const Node* node = at == BEFORE_START_POSITION ? head_ : reinterpret_cast<const Node*>(at);
        if (!node) {
            at = nullptr;
            return;
        }
        key = node->key;
        value = node->value;
        at = reinterpret_cast<POSITION>(node->next);
    }

private:
    struct Node {
        KEY key;
        VALUE value;
        Node* prev;
        Node* next;
    };
    std::unordered_map<KEY, Node*> index_;
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
};

class CMapStringToPtr : public CMap<CString, LPCWSTR, void*, void*> {
public:
    explicit CMapStringToPtr(INT_PTR blockSize = 10) : CMap(blockSize) {}
};
class CMapStringToString : public CMap<CString, LPCWSTR, CString, LPCWSTR> {
public:
    explicit CMapStringToString(INT_PTR blockSize = 10) : CMap(blockSize) {}
};
class CMapStringToOb : public CMap<CString, LPCWSTR, CObject*, CObject*> {
public:
    explicit CMapStringToOb(INT_PTR blockSize = 10) : CMap(blockSize) {}
};
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
public:
    explicit CMapPtrToPtr(INT_PTR blockSize = 10) : CMap(blockSize) {}
};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
public:
    explicit CMapWordToPtr(INT_PTR blockSize = 10) : CMap(blockSize) {}
};

// A typed view of a pointer-valued map: values are stored as void* (or
// CObject*) in BASE and handed out as VALUE.
template <typename BASE, typename KEY, typename VALUE>
class CTypedPtrMap : public BASE {
public:
    explicit CTypedPtrMap(INT_PTR blockSize = 10) : BASE(blockSize) {}

    BOOL Lookup(KEY key, VALUE& value) const
    {
        typename BASE::ValueType stored = nullptr;
        if (!BASE::Lookup(key, stored))
            return FALSE;
        value = reinterpret_cast<VALUE>(stored);
        return TRUE;
    }
    VALUE& operator[](KEY key) { return reinterpret_cast<VALUE&>(BASE::operator[](key)); }
    void SetAt(KEY key, VALUE value) { BASE::SetAt(key, value); }
    BOOL RemoveKey(KEY key) { return BASE::RemoveKey(key); }
    void GetNextAssoc(POSITION& at, KEY& key, VALUE& value) const
    {
        typename BASE::ValueType stored = nullptr;
        BASE::GetNextAssoc(at, key, stored);
        value = reinterpret_cast<VALUE>(stored);
    }
};

#pragma once
// Growable arrays. Indexes are ints; out-of-range access by GetAt or
// operator[] is the caller's fault, as with the framework's arrays, and is
// checked in debug builds only. SetAtGrow and InsertAt grow the array.
#include "framework/afx/CObject.h"
#include "framework/afx/CString.h"

#include <cassert>
#include <utility>
#include <vector>

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(items_.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return items_.empty() ? TRUE : FALSE; }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // The grow step is a hint only; storage grows as the vector decides.
    void SetSize(INT_PTR size, INT_PTR growBy = -1)
    {
        (void)growBy;
        items_.resize(static_cast<size_t>(size < 0 ? 0 : size));
    }
    void FreeExtra() { items_.shrink_to_fit(); }
    void RemoveAll() { items_.clear(); }

    const TYPE& GetAt(INT_PTR index) const { return items_[Checked(index)]; }
    TYPE& GetAt(INT_PTR index) { return items_[Checked(index)]; }
    void SetAt(INT_PTR index, ARG_TYPE value) { items_[Checked(index)] = value; }
    TYPE& ElementAt(INT_PTR index) { return items_[Checked(index)]; }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return GetAt(index); }
    const TYPE* GetData() const { return items_.data(); }
    TYPE* GetData() { return items_.data(); }

    void SetAtGrow(INT_PTR index, ARG_TYPE value)
    {
        if (index < 0)
            return;
        if (index >= GetSize()) {
            // The value may be one of our own elements: copied before the
            // storage moves.
            TYPE copy(value);
            items_.resize(static_cast<size_t>(index) + 1);
            items_[static_cast<size_t>(index)] = std::move(copy);
            return;
        }
        items_[static_cast<size_t>(index)] = value;
    }
    INT_PTR Add(ARG_TYPE value)
    {
        items_.push_back(value);
        return GetSize() - 1;
    }
    INT_PTR Append(const CArray& other)
    {
        const INT_PTR first = GetSize();
        items_.insert(items_.end(), other.items_.begin(), other.items_.end());
        return first;
    }
    void Copy(const CArray& other) { items_ = other.items_; }
    void InsertAt(INT_PTR index, ARG_TYPE value, INT_PTR count = 1)
    {
        if (index < 0 || count <= 0)
            return;
        if (index > GetSize()) {
            TYPE copy(value); // may be one of our own elements
            items_.resize(static_cast<size_t>(index));
            items_.insert(items_.begin() + index, static_cast<size_t>(count), copy);
            return;
        }
        items_.insert(items_.begin() + index, static_cast<size_t>(count), value);
    }
    void RemoveAt(INT_PTR index, INT_PTR count = 1)
    {
        if (index < 0 || count <= 0 || index >= GetSize())
            return;
        const INT_PTR end = index + count > GetSize() ? GetSize() : index + count;
        items_.erase(items_.begin() + index, items_.begin() + end);
    }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    size_t Checked(INT_PTR index) const
    {
        assert(index >= 0 && index < GetSize());
        return static_cast<size_t>(index);
    }

    std::vector<TYPE> items_;
};

class CStringArray : public CArray<CString, LPCWSTR> {
public:
    INT_PTR Add(LPCWSTR text) { return CArray::Add(text); }
    INT_PTR Add(const CString& text) { return CArray::Add(text.GetString()); }
};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CWordArray : public CArray<WORD, WORD> {};
class CByteArray : public CArray<BYTE, BYTE> {};
class CPtrArray : public CArray<void*, void*> {};
class CObArray : public CArray<CObject*, CObject*> {};

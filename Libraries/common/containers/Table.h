#pragma once
// The program's growable table of element pointers.
//
// A table keeps its elements at the front of one array that grows linearly by
// the grow step when an append finds it full, and never shrinks except through
// RemoveAll, which starts again with 32 slots. It releases its elements (through
// the release function chosen at construction) only while its owning flag is
// set; copies made by CopyFrom or the copy constructor share the elements and
// never own them.
//
// The element type TPtr is normally a raw pointer to T; it may also be a counted
// pointer class (with IsNull), whose references are then dropped when the slots
// holding them are destroyed.
#include "platform/WinTypes.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include <utility>

template <class T, class TPtr = T*>
class Table {
public:
    using ReleaseFunction = void (*)(TPtr element);

    static constexpr int kInitialCapacity = 32;
    static constexpr int kDefaultGrowStep = 64;

    // Room for 32, not owning, deleting release function.
    Table() : Table(kInitialCapacity, &Table::DeleteElement) {}

    // Room for `capacity` elements; a negative capacity leaves the table without
    // an array (the first Add makes one).
    explicit Table(int capacity, ReleaseFunction release = &Table::DeleteElement)
        : m_release(release)
    {
        Allocate(capacity);
    }

    // A copy shares the source's elements and does not own them.
    Table(const Table& source) : m_release(source.m_release) { CopyFrom(source); }

    Table& operator=(const Table& source) { return CopyFrom(source); }

    virtual ~Table()
    {
        ReleaseElements();
        delete[] m_items;
    }

    // Appends an element; a null element is ignored. When the array is full it
    // grows to last index + grow step + 1 slots first.
    void Add(TPtr element)
    {
        if (IsNullElement(element)) {
            return;
        }
        if (m_count == m_lastIndex + 1 && !Grow(m_lastIndex + m_growStep + 1)) {
            return;
        }
        m_items[m_count] = std::move(element);
        ++m_count;
    }

    // Appends an element, then moves it towards the front while it precedes the
    // element before it, so elements that compare equal keep the order in which
    // they were added. `precedes(a, b)` is true when a belongs before b.
    // Returns the element's final index, or -1 when it was not added.
    template <class Precedes>
    int AddSorted(TPtr element, Precedes precedes)
    {
        const int before = m_count;
        Add(std::move(element));
        if (m_count == before) {
            return -1;
        }
        int index = m_count - 1;
        while (index > 0 && precedes(m_items[index], m_items[index - 1])) {
            std::swap(m_items[index], m_items[index - 1]);
            --index;
        }
        return index;
    }

    // Takes the element at the index out of the table and shifts the rest down;
    // the element is handed back and never released here, even by an owning
    // table. Null (an empty element) when the index is outside the table.
    TPtr RemoveAt(int index)
    {
        if (!IsValidIndex(index)) {
            return TPtr();
        }
        TPtr removed = std::move(m_items[index]);
        CloseGap(index);
        return removed;
    }

    // Removes the element at the index, releasing it first when the table owns
    // its elements, and shifts the rest down. Nothing for an index outside the
    // table.
    void DeleteAt(int index)
    {
        if (!IsValidIndex(index)) {
            return;
        }
        TPtr removed = RemoveAt(index);
        if (m_owns) {
            Release(std::move(removed));
        }
    }

    // Releases every element when the table owns them, then starts again empty
    // with 32 slots and grow step 64; the owning flag and release function stay.
    void RemoveAll()
    {
        ReleaseElements();
        delete[] m_items;
        m_items = nullptr;
        Allocate(kInitialCapacity);
        m_growStep = kDefaultGrowStep;
    }

    // Releases this table's own elements when it owns them, then becomes a
    // non-owning copy of the source with the source's capacity. Copying a table
    // onto itself changes nothing.
    Table& CopyFrom(const Table& source)
    {
        if (&source == this) {
            return *this;
        }
        ReleaseElements();
        delete[] m_items;
        m_items = nullptr;
        m_count = 0;
        Allocate(source.m_lastIndex + 1);
        if (m_items != nullptr) {
            std::copy(source.m_items, source.m_items + source.m_count, m_items);
            m_count = source.m_count;
        }
        m_owns = FALSE;
        m_growStep = kDefaultGrowStep;
        return *this;
    }

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    int GetLastIndex() const { return m_lastIndex; }
    int GetCapacity() const { return m_lastIndex + 1; }
    int GetGrowStep() const { return m_growStep; }

    // A step below 1 means the default of 64.
    void SetGrowStep(int step) { m_growStep = step < 1 ? kDefaultGrowStep : step; }

    BOOL OwnsElements() const { return m_owns; }
    void SetOwnsElements(BOOL owns) { m_owns = owns ? TRUE : FALSE; }

    // The element at the index, or an empty element outside the table.
    TPtr GetAt(int index) const { return IsValidIndex(index) ? m_items[index] : TPtr(); }

    // The slot itself, without a range check.
    TPtr& ElementAt(int index) { return m_items[index]; }
    const TPtr& ElementAt(int index) const { return m_items[index]; }

    // Walk with a cursor kept in the table: GetFirst starts it, GetNext moves on;
    // both answer an empty element past the end.
    TPtr GetFirst()
    {
        m_cursor = 0;
        return GetAt(m_cursor);
    }
    TPtr GetNext()
    {
        if (m_cursor < m_count) {
            ++m_cursor;
        }
        return GetAt(m_cursor);
    }

    // Range-for over the elements in use.
    TPtr* begin() { return m_items; }
    TPtr* end() { return m_items + m_count; }
    const TPtr* begin() const { return m_items; }
    const TPtr* end() const { return m_items + m_count; }

    // Release function that deletes a raw element (through its virtual destructor
    // when it has one); for counted elements it drops the copy it is given, which
    // leaves the slot's own reference alone.
    static void DeleteElement(TPtr element)
    {
        if constexpr (std::is_pointer_v<TPtr>) {
            using Pointee = std::remove_pointer_t<TPtr>;
            if constexpr (std::is_object_v<Pointee> && !std::is_array_v<Pointee>) {
                delete element;
            }
        } else {
            element = TPtr();
        }
    }

protected:
    bool IsValidIndex(int index) const { return index >= 0 && index < m_count; }

    static bool IsNullElement(const TPtr& element)
    {
        if constexpr (std::is_pointer_v<TPtr>) {
            return element == nullptr;
        } else if constexpr (requires { element.IsNull(); }) {
            return element.IsNull();
        } else {
            return !element;
        }
    }

    void Release(TPtr element)
    {
        if (m_release != nullptr) {
            m_release(std::move(element));
        }
    }

    // Passes every element to the release function, in index order, when the
    // table owns them. The slots keep their contents until the array is freed.
    void ReleaseElements()
    {
        if (!m_owns || m_count <= 0) {
            return;
        }
        for (int i = 0; i < m_count; ++i) {
            Release(m_items[i]);
        }
    }

    void CloseGap(int index)
    {
        std::move(m_items + index + 1, m_items + m_count, m_items + index);
        --m_count;
        m_items[m_count] = TPtr();
    }

    void Allocate(int capacity)
    {
        m_count = 0;
        if (capacity > 0) {
            m_items = new (std::nothrow) TPtr[capacity]();
        }
        m_lastIndex = m_items != nullptr ? capacity - 1 : -1;
    }

    bool Grow(int capacity)
    {
        if (capacity <= m_count) {
            return false;
        }
        TPtr* grown = new (std::nothrow) TPtr[capacity]();
        if (grown == nullptr) {
            return false;
        }
        if (m_items != nullptr) {
            std::move(m_items, m_items + m_count, grown);
        }
        delete[] m_items;
        m_items = grown;
        m_lastIndex = capacity - 1;
        return true;
    }

    TPtr* m_items = nullptr;
    int m_count = 0;
    int m_lastIndex = -1;
    BOOL m_owns = FALSE;
    int m_growStep = kDefaultGrowStep;
    int m_cursor = 0;
    ReleaseFunction m_release = nullptr;
};

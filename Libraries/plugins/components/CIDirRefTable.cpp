#include "plugins/components/CIDirRefTable.h"

#include <algorithm>

using Base = STable<IDirEntry, CIDirEntryRefCountPtr>;

CIDirRefTable::CIDirRefTable()
    : Base(kInitialCapacity)
{
    SetOwnsElements(TRUE);
}

void CIDirRefTable::Add(CIDirEntryRefCountPtr item)
{
    Base::Add(std::move(item));
}

void CIDirRefTable::DeleteAt(int index)
{
    Base::DeleteAt(index);
}

void CIDirRefTable::RemoveAt(int index)
{
    Base::RemoveAt(index);
}

// Taken out of its place and inserted at the new index.
void CIDirRefTable::Move(int from, int to)
{
    if (from == to || !IsValidIndex(from) || !IsValidIndex(to))
        return;
    CIDirEntryRefCountPtr moving = Base::RemoveAt(from);
    Base::Add(moving);
    std::rotate(m_items + to, m_items + m_count - 1, m_items + m_count);
}

const CIDirEntryRefCountPtr* CIDirRefTable::GetAt(int index) const
{
    return IsValidIndex(index) ? &m_items[index] : nullptr;
}

int CIDirRefTable::GetCount() const
{
    return Base::GetCount();
}

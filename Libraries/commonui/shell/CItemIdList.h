#pragma once
// Owns one item identifier list (freed with ShellFree); empty at start.
#include "commonui/shell/ItemIdList.h"

class CItemIdList {
public:
    CItemIdList() = default;
    explicit CItemIdList(LPITEMIDLIST adopted) : m_list(adopted) {}
    CItemIdList(const CItemIdList& other) : m_list(ClonePidl(other.m_list)) {}
    CItemIdList& operator=(const CItemIdList& other)
    {
        if (this != &other)
            Attach(ClonePidl(other.m_list));
        return *this;
    }
    ~CItemIdList() { ShellFree(m_list); }

    // Frees the held list and takes `list`.
    void Attach(LPITEMIDLIST list)
    {
        if (list != m_list)
            ShellFree(m_list);
        m_list = list;
    }
    LPITEMIDLIST Detach()
    {
        LPITEMIDLIST list = m_list;
        m_list = nullptr;
        return list;
    }
    void Empty() { Attach(nullptr); }
    bool IsEmpty() const { return m_list == nullptr; }
    LPCITEMIDLIST Get() const { return m_list; }
    // A copy the caller frees with ShellFree.
    LPITEMIDLIST Clone() const { return ClonePidl(m_list); }
    operator LPCITEMIDLIST() const { return m_list; }

private:
    LPITEMIDLIST m_list = nullptr;
};

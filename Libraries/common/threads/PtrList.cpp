#include "common/threads/PtrList.h"

#include <new>

PtrList::~PtrList()
{
    RemoveAll();
}

void PtrList::RemoveAll()
{
    Node* node = m_last;
    while (node != nullptr) {
        Node* previous = node->previous;
        delete node;
        node = previous;
    }
    m_first = nullptr;
    m_last = nullptr;
    m_count = 0;
}

INT PtrList::AddTail(void* item)
{
    Node* node = new (std::nothrow) Node{item, m_last, nullptr};
    if (node == nullptr)
        return 0;
    if (m_last != nullptr)
        m_last->next = node;
    else
        m_first = node;
    m_last = node;
    ++m_count;
    return 1;
}

void PtrList::Unlink(Node* node)
{
    if (node->previous != nullptr)
        node->previous->next = node->next;
    else
        m_first = node->next;
    if (node->next != nullptr)
        node->next->previous = node->previous;
    else
        m_last = node->previous;
    --m_count;
    delete node;
}

void* PtrList::RemoveHead()
{
    if (m_first == nullptr)
        return nullptr;
    void* item = m_first->item;
    Unlink(m_first);
    return item;
}

void* PtrList::RemoveTail()
{
    if (m_last == nullptr)
        return nullptr;
    void* item = m_last->item;
    Unlink(m_last);
    return item;
}

INT PtrList::Remove(const void* item)
{
    for (Node* node = m_first; node != nullptr; node = node->next) {
        if (node->item == item) {
            Unlink(node);
            return 1;
        }
    }
    return 0;
}

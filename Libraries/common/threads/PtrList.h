#pragma once
#include "platform/WinTypes.h"

// A doubly linked list of untyped pointers. The list never owns its items:
// destroying it frees only its nodes. It has no lock of its own; every owner
// guards its lists with its own lock.
class PtrList {
public:
    struct Node {
        void* item;
        Node* previous;
        Node* next;
    };

    PtrList() = default;
    ~PtrList();
    PtrList(const PtrList&) = delete;
    PtrList& operator=(const PtrList&) = delete;

    // 1, or 0 when no node could be allocated (the list is then unchanged).
    INT AddTail(void* item);
    // The item of the first (last) node, unlinked; null when the list is empty.
    void* RemoveHead();
    void* RemoveTail();
    // Unlinks the first node (from the head) holding item; 1 when one was found.
    INT Remove(const void* item);
    // Frees every node; items are left alone.
    void RemoveAll();

    Node* First() const { return m_first; }
    Node* Last() const { return m_last; }
    LONG Count() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

private:
    void Unlink(Node* node);

    Node* m_first = nullptr;
    Node* m_last = nullptr;
    LONG m_count = 0;
};

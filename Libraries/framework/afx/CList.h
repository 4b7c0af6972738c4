#pragma once
// Doubly linked lists walked by POSITION. A position is the element's node;
// it stays valid until that element is removed.
#include "framework/afx/CObject.h"
#include "framework/afx/CString.h"
#include "framework/afx/Position.h"

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CList : public CObject {
public:
    // The block size of the framework's lists is a hint that we do not need.
    explicit CList(INT_PTR blockSize = 10) { (void)blockSize; }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return count_; }
    INT_PTR GetSize() const { return count_; }
    BOOL IsEmpty() const { return count_ == 0 ? TRUE : FALSE; }

    TYPE& GetHead() { return head_->value; }
    const TYPE& GetHead() const { return head_->value; }
    TYPE& GetTail() { return tail_->value; }
    const TYPE& GetTail() const { return tail_->value; }

    POSITION AddHead(ARG_TYPE value) { return Link(new Node{value, nullptr, head_}); }
    POSITION AddTail(ARG_TYPE value) { return Link(new Node{value, tail_, nullptr}); }
    POSITION InsertBefore(POSITION at, ARG_TYPE value)
    {
        Node* next = AsNode(at);
        return next ? Link(new Node{value, next->prev, next}) : AddHead(value);
    }
    POSITION InsertAfter(POSITION at, ARG_TYPE value)
    {
        Node* prev = AsNode(at);
        return prev ? Link(new Node{value, prev, prev->next}) : AddTail(value);
    }
    TYPE RemoveHead()
    {
        TYPE value = head_->value;
        RemoveAt(ToPosition(head_));
        return value;
    }
    TYPE RemoveTail()
    {
        TYPE value = tail_->value;
        RemoveAt(ToPosition(tail_));
        return value;
    }
    void RemoveAt(POSITION at)
    {
        Node* node = AsNode(at);
        if (!node)
            return;
        (node->prev ? node->prev->next : head_) = node->next;
        (node->next ? node->next->prev : tail_) = node->prev;
        delete node;
        --count_;
    }
    void RemoveAll()
    {
        while (head_) {
            Node* next = head_->next;
            delete head_;
            head_ = next;
        }
        tail_ = nullptr;
        count_ = 0;
    }

    POSITION GetHeadPosition() const { return ToPosition(head_); }
    POSITION GetTailPosition() const { return ToPosition(tail_); }
    // The element at `at`; `at` moves to the next (or previous) element.
    TYPE& GetNext(POSITION& at)
    {
        Node* node = AsNode(at);
        at = ToPosition(node->next);
        return node->value;
    }
    const TYPE& GetNext(POSITION& at) const
    {
        Node* node = AsNode(at);
        at = ToPosition(node->next);
        return node->value;
    }
    TYPE& GetPrev(POSITION& at)
    {
        Node* node = AsNode(at);
        at = ToPosition(node->prev);
        return node->value;
    }
    TYPE& GetAt(POSITION at) { return AsNode(at)->value; }
    const TYPE& GetAt(POSITION at) const { return AsNode(at)->value; }
    void SetAt(POSITION at, ARG_TYPE value) { AsNode(at)->value = value; }

    POSITION Find(ARG_TYPE value, POSITION after = nullptr) const
    {
        for (Node* n = after ? AsNode(after)->next : head_; n; n = n->next) {
            if (n->value == value)
                return ToPosition(n);
        }
        return nullptr;
    }
    POSITION FindIndex(INT_PTR index) const
    {
        if (index < 0)
            return nullptr;
        Node* n = head_;
        while (n && index-- > 0)
            n = n->next;
        return ToPosition(n);
    }

private:
    struct Node {
        TYPE value;
        Node* prev;
        Node* next;
    };
    static Node* AsNode(POSITION at) { return reinterpret_cast<Node*>(at); }
    static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
    POSITION Link(Node* node)
    {
        (node->prev ? node->prev->next : head_) = node;
        (node->next ? node->next->prev : tail_) = node;
        ++count_;
        return ToPosition(node);
    }

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    INT_PTR count_ = 0;
};

class CStringList : public CList<CString, LPCWSTR> {
public:
    explicit CStringList(INT_PTR blockSize = 10) : CList(blockSize) {}
};
class CPtrList : public CList<void*, void*> {
public:
    explicit CPtrList(INT_PTR blockSize = 10) : CList(blockSize) {}
};
class CObList : public CList<CObject*, CObject*> {
public:
    explicit CObList(INT_PTR blockSize = 10) : CList(blockSize) {}
};

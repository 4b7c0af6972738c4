#pragma once
// A Table used as a stack: the top is the element with the highest index.
#include "common/containers/Table.h"

template <class T, class TPtr = T*>
class Stack : public Table<T, TPtr> {
public:
    using typename Table<T, TPtr>::ReleaseFunction;

    Stack() = default;
    explicit Stack(int capacity, ReleaseFunction release = &Table<T, TPtr>::DeleteElement)
        : Table<T, TPtr>(capacity, release)
    {
    }
    Stack(const Stack& source) : Table<T, TPtr>(source) {}
    Stack& operator=(const Stack& source)
    {
        this->CopyFrom(source);
        return *this;
    }

    // Puts the element on top; a null element is ignored.
    void Push(TPtr element) { this->Add(std::move(element)); }

    // The top element, or an empty element when the stack is empty.
    TPtr Top() const { return this->GetAt(this->m_count - 1); }

    // Takes the top element off and hands it to the caller, who then owns it.
    TPtr Pop() { return this->RemoveAt(this->m_count - 1); }

    // Takes the top element off and releases it when the stack owns its elements.
    void DropTop() { this->DeleteAt(this->m_count - 1); }
};

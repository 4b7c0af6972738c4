#pragma once
// The sorted form of Table: the same container, whose owners keep its elements
// in an order of their choosing and find them again by binary search.
#include "common/containers/Table.h"

#include <algorithm>

template <class T, class TPtr = T*>
class STable : public Table<T, TPtr> {
public:
    using typename Table<T, TPtr>::ReleaseFunction;

    // Three-way comparison of two elements: negative, 0 or positive.
    using CompareFunction = int (*)(const TPtr& first, const TPtr& second);

    STable() = default;
    explicit STable(int capacity, ReleaseFunction release = &Table<T, TPtr>::DeleteElement)
        : Table<T, TPtr>(capacity, release)
    {
    }
    STable(const STable& source) : Table<T, TPtr>(source) {}
    STable& operator=(const STable& source)
    {
        this->CopyFrom(source);
        return *this;
    }

    // Sorts the elements in ascending order of the comparison; elements that
    // compare equal keep their relative order.
    void Sort(CompareFunction compare)
    {
        if (this->m_count < 2) {
            return;
        }
        std::stable_sort(this->m_items, this->m_items + this->m_count,
                         [compare](const TPtr& a, const TPtr& b) { return compare(a, b) < 0; });
    }

    // Binary search in a table sorted by the same comparison: the index of an
    // element that compares equal to the probe, or -1.
    int Find(const TPtr& probe, CompareFunction compare) const
    {
        int low = 0;
        int high = this->m_count - 1;
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            const int order = compare(this->m_items[middle], probe);
            if (order == 0) {
                return middle;
            }
            if (order < 0) {
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        return -1;
    }
};

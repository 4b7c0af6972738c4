#pragma once
// A table of shared item references handed to components; destroying it
// drops every reference it holds.
#include "common/containers/STable.h"
#include "plugins/components/IDirEntryRefCountPtr.h"

class IDirRefTable {
public:
    virtual ~IDirRefTable() = default;
    virtual void Add(CIDirEntryRefCountPtr item) = 0;
    virtual void DeleteAt(int index) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual void Move(int from, int to) = 0;
    // Null outside 0..count-1.
    virtual const CIDirEntryRefCountPtr* GetAt(int index) const = 0;
    virtual int GetCount() const = 0;
};

class CIDirRefTable : public IDirRefTable, private STable<IDirEntry, CIDirEntryRefCountPtr> {
public:
    CIDirRefTable();

    void Add(CIDirEntryRefCountPtr item) override;
    void DeleteAt(int index) override;
    void RemoveAt(int index) override;
    void Move(int from, int to) override;
    const CIDirEntryRefCountPtr* GetAt(int index) const override;
    int GetCount() const override;
};

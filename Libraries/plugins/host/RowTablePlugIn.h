#pragma once
// A family whose self-description is the 64-byte PlugInInfo head and an
// array of rows (every family but the pane family). The family says how
// one row is copied from the module and how it is cached; the head, the
// guarded copy and the cache record are the same for all.
#include "plugins/host/PlugIn.h"
#include "plugins/host/PlugInInfoHead.h"

#include <string>
#include <vector>

template <class Row>
class RowTablePlugIn : public PlugIn {
public:
    const PlugInInfo* Info() const { return hasInfo_ ? &info_ : nullptr; }

protected:
    explicit RowTablePlugIn(std::wstring path) : PlugIn(std::move(path)) {}

    // The host copy of row `index` of the module's array; runs under the
    // guard.
    virtual Row CopyRow(const void* rows, std::int32_t index) const = 0;
    virtual std::vector<std::uint8_t> RowBlock(const Row& row) const = 0;
    virtual Row ReadRow(const std::vector<std::uint8_t>& block) const = 0;

    const std::vector<Row>& RowCopies() const { return rows_; }
    std::vector<Row>& MutableRows() { return rows_; }

    // Copies the module's record; run it under the guard.
    bool CopyInfo(const PlugInInfo* info)
    {
        if (!CopyInfoHead(*info, info_))
            return false;
        for (std::int32_t i = 0; i < info->rowCount; ++i)
            rows_.push_back(CopyRow(info->rows, i));
        hasInfo_ = true;
        return true;
    }

    bool ReadPlugInInfo(const ModuleHold& module) override
    {
        return CopyDescription(module, [this](const void* record) {
            return CopyInfo(static_cast<const PlugInInfo*>(record));
        });
    }

    void FreePlugInInfo() override
    {
        rows_.clear();
        info_ = PlugInInfo{};
        hasInfo_ = false;
    }

    bool HasPlugInInfo() const override { return hasInfo_; }
    std::string DisplayName() const override { return hasInfo_ ? info_.displayName : ""; }

    bool WriteInfoBlocks(InfoCacheWriter& writer) const override
    {
        if (!WriteInfoHead(writer, info_))
            return false;
        for (const Row& row : rows_)
            if (!writer.AddBlock(RowBlock(row)))
                return false;
        return true;
    }

    bool ReadInfoBlocks(InfoCacheReader& reader) override
    {
        if (!ReadInfoHead(reader, info_))
            return false;
        std::vector<std::uint8_t> block;
        for (std::int32_t i = 0; i < info_.rowCount; ++i) {
            if (!reader.NextBlock(block))
                return false;
            rows_.push_back(ReadRow(block));
        }
        hasInfo_ = true;
        return true;
    }

private:
    PlugInInfo info_{};
    bool hasInfo_ = false;
    std::vector<Row> rows_;
};

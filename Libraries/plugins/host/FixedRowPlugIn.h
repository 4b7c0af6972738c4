#pragma once
// A family whose self-description is the 64-byte PlugInInfo head and rows
// the host copies as plain bytes (encoders, command and device extensions).
#include "plugins/host/PlugIn.h"

#include <vector>

class FixedRowPlugIn : public PlugIn {
public:
    const PlugInInfo* Info() const { return hasInfo_ ? &info_ : nullptr; }
    // The host copies of the rows, each the family's full row size.
    const std::vector<std::vector<std::uint8_t>>& RowBytes() const { return rows_; }

protected:
    explicit FixedRowPlugIn(std::wstring path) : PlugIn(std::move(path)) {}

    // The full size of a row, and how many of its bytes the module's row
    // `row` really has (the rest of the copy stays zero).
    virtual std::size_t RowSize() const = 0;
    virtual std::size_t PresentBytes(const std::uint8_t* /*row*/) const { return RowSize(); }

    bool ReadPlugInInfo(const ModuleHold& module) override;
    void FreePlugInInfo() override;
    bool HasPlugInInfo() const override { return hasInfo_; }
    bool WriteInfoBlocks(InfoCacheWriter& writer) const override;
    bool ReadInfoBlocks(InfoCacheReader& reader) override;

private:
    bool CopyInfo(const PlugInInfo* info);

    PlugInInfo info_{};
    bool hasInfo_ = false;
    std::vector<std::vector<std::uint8_t>> rows_;
};

#pragma once
// A family whose rows the host copies as plain bytes (encoders, command and
// device extensions).
#include "plugins/host/RowTablePlugIn.h"

#include <algorithm>
#include <cstring>

class FixedRowPlugIn : public RowTablePlugIn<std::vector<std::uint8_t>> {
public:
    // The host copies of the rows, each the family's full row size.
    const std::vector<std::vector<std::uint8_t>>& RowBytes() const { return RowCopies(); }

protected:
    explicit FixedRowPlugIn(std::wstring path) : RowTablePlugIn(std::move(path)) {}

    // The full size of a row, and how many of its bytes the module's row
    // really has (the rest of the copy stays zero).
    virtual std::size_t RowSize() const = 0;
    virtual std::size_t PresentBytes(const std::uint8_t* /*row*/) const { return RowSize(); }

    std::vector<std::uint8_t> CopyRow(const void* rows, std::int32_t index) const override
    {
        const std::uint8_t* row = static_cast<const std::uint8_t*>(rows) + static_cast<std::size_t>(index) * RowSize();
        std::vector<std::uint8_t> copy(RowSize(), 0);
        std::memcpy(copy.data(), row, std::min(PresentBytes(row), RowSize()));
        return copy;
    }
    std::vector<std::uint8_t> RowBlock(const std::vector<std::uint8_t>& row) const override { return row; }
    // Longer blocks are cut, shorter ones leave the rest zero.
    std::vector<std::uint8_t> ReadRow(const std::vector<std::uint8_t>& block) const override
    {
        std::vector<std::uint8_t> row = block;
        row.resize(RowSize(), 0);
        return row;
    }
};

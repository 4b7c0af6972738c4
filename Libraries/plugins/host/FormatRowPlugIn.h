#pragma once
// A family whose rows have the decoder's format-row layout (decoders and
// archive extensions): host copies of the rows with every text they point
// to.
#include "plugins/host/FormatRowCopy.h"
#include "plugins/host/RowTablePlugIn.h"

#include <memory>

class FormatRowPlugIn : public RowTablePlugIn<std::unique_ptr<FormatRowCopy>> {
public:
    const std::vector<std::unique_ptr<FormatRowCopy>>& Rows() const { return RowCopies(); }

protected:
    // withKinds: the rows carry metadata kinds (decoders), in the cache too.
    FormatRowPlugIn(std::wstring path, bool withKinds) : RowTablePlugIn(std::move(path)), withKinds_(withKinds) {}

    std::unique_ptr<FormatRowCopy> CopyRow(const void* rows, std::int32_t index) const override
    {
        return CopyFormatRow(static_cast<const IDP_FormatInfoS*>(rows)[index]);
    }
    std::vector<std::uint8_t> RowBlock(const std::unique_ptr<FormatRowCopy>& row) const override
    {
        return FormatRowBlock(*row, withKinds_);
    }
    std::vector<std::string> FormatNames() const override
    {
        std::vector<std::string> names;
        for (const auto& row : RowCopies())
            names.emplace_back(row->row.formatName);
        return names;
    }
    std::unique_ptr<FormatRowCopy> ReadRow(const std::vector<std::uint8_t>& block) const override
    {
        return ReadFormatRowBlock(block, withKinds_);
    }

private:
    bool withKinds_;
};

#include "plugins/host/FixedRowPlugIn.h"

#include "plugins/host/PlugInInfoHead.h"

#include <cstddef>
#include <cstring>

namespace {


}  // namespace

void FixedRowPlugIn::FreePlugInInfo()
{
    rows_.clear();
    info_ = PlugInInfo{};
    hasInfo_ = false;
}

// Runs under the guard: the record and its rows are the module's memory.
bool FixedRowPlugIn::CopyInfo(const PlugInInfo* info)
{
    if (!CopyInfoHead(*info, info_))
        return false;
    const auto* first = static_cast<const std::uint8_t*>(info->rows);
    for (std::int32_t i = 0; i < info->rowCount; ++i) {
        const std::uint8_t* row = first + static_cast<std::size_t>(i) * RowSize();
        std::vector<std::uint8_t> copy(RowSize(), 0);
        std::memcpy(copy.data(), row, std::min(PresentBytes(row), RowSize()));
        rows_.push_back(std::move(copy));
    }
    hasInfo_ = true;
    return true;
}

bool FixedRowPlugIn::ReadPlugInInfo(const ModuleHold& module)
{
    return CopyDescription(module, [this](const void* record) {
        return CopyInfo(static_cast<const PlugInInfo*>(record));
    });
}

bool FixedRowPlugIn::WriteInfoBlocks(InfoCacheWriter& writer) const
{
    if (!WriteInfoHead(writer, info_))
        return false;
    for (const auto& row : rows_)
        if (!writer.AddBlock(row))
            return false;
    return true;
}

bool FixedRowPlugIn::ReadInfoBlocks(InfoCacheReader& reader)
{
    if (!ReadInfoHead(reader, info_))
        return false;
    std::vector<std::uint8_t> block;
    for (std::int32_t i = 0; i < info_.rowCount; ++i) {
        if (!reader.NextBlock(block))
            return false;
        // Longer blocks are cut, shorter ones leave the rest zero.
        block.resize(RowSize(), 0);
        rows_.push_back(block);
    }
    hasInfo_ = true;
    return true;
}

#include "plugins/host/PlugInInfoHead.h"

#include <cstddef>

namespace {

bool TidyHead(PlugInInfo& head)
{
    head.displayName[sizeof(head.displayName) - 1] = 0;
    head.rows = nullptr;
    return head.rowCount >= 0 && head.rowCount <= kPlugInRowLimit;
}

}  // namespace

bool CopyInfoHead(const PlugInInfo& module, PlugInInfo& copy)
{
    copy = module;
    return TidyHead(copy) && (module.rowCount == 0 || module.rows != nullptr);
}

bool WriteInfoHead(InfoCacheWriter& writer, const PlugInInfo& head)
{
    std::vector<std::uint8_t> block;
    AppendBytes(block, &head, offsetof(PlugInInfo, rows));
    return writer.AddBlock(block);
}

bool ReadInfoHead(InfoCacheReader& reader, PlugInInfo& head)
{
    std::vector<std::uint8_t> block;
    if (!reader.NextBlock(block))
        return false;
    InfoCacheFields fields(block);
    fields.Read(&head, offsetof(PlugInInfo, rows));
    return TidyHead(head);
}

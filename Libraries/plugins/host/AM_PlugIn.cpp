#include "plugins/host/AM_PlugIn.h"

#include "plugins/host/PlugInInfoHead.h"

#include <cstddef>

namespace {

constexpr const char* kEntryNames[] = {
    "AMP_Init", "AMP_Free", "AMP_GetPlugInInfo", "AMP_GetError", "AMP_ShowPlugInDialog", "AMP_OpenArchive",
    "AMP_OpenArchiveW", "AMP_CloseArchive", "AMP_CloseArchiveW", "AMP_GetArchiveInfo", "AMP_GetArchiveInfoW",
    "AMP_FileDecode", "AMP_FileDecodeW", "AMP_FileDecodeStart", "AMP_FileDecodeStartW", "AMP_FileDecodeStep",
    "AMP_FileDecodeStepW", "AMP_FileDecodeStop", "AMP_FileDecodeStopW", "AMP_CreateArchive", "AMP_CreateArchiveW",
    "AMP_AddFiles", "AMP_AddFilesW", "AMP_RenameFiles", "AMP_RenameFilesW", "AMP_DeleteFiles", "AMP_DeleteFilesW",
    "AMP_GetDefaultAddParams", "AMP_ShowAddParamsDialog", "AMP_Help", "AMP_ErrorHandler",
};
static_assert(std::size(kEntryNames) == AM_PlugIn::kEntryCount);
constexpr std::size_t kRequired[] = {AM_PlugIn::kInit, AM_PlugIn::kGetPlugInInfo, AM_PlugIn::kOpenArchive,
                                     AM_PlugIn::kCloseArchive, AM_PlugIn::kGetArchiveInfo, AM_PlugIn::kFileDecode};
constexpr PlugInFamilyTraits kTraits{kEntryNames, std::size(kEntryNames), kRequired, std::size(kRequired),
                                     -12, -7, -12};

}  // namespace

AM_PlugIn::AM_PlugIn(std::wstring path)
    : PlugIn(std::move(path))
{
}

AM_PlugIn::~AM_PlugIn()
{
    Unload();
    FreePlugInInfo();
}

const PlugInFamilyTraits& AM_PlugIn::Traits() const
{
    return kTraits;
}

void AM_PlugIn::FreePlugInInfo()
{
    rows_.clear();
    info_ = PlugInInfo{};
    hasInfo_ = false;
}

bool AM_PlugIn::CopyInfo(const PlugInInfo* info)
{
    if (!CopyInfoHead(*info, info_))
        return false;
    const auto* rows = static_cast<const IDP_FormatInfoS*>(info->rows);
    for (std::int32_t i = 0; i < info->rowCount; ++i)
        rows_.push_back(CopyFormatRow(rows[i]));
    hasInfo_ = true;
    return true;
}

bool AM_PlugIn::ReadPlugInInfo(const ModuleHold& module)
{
    return CopyDescription(module, [this](const void* record) {
        return CopyInfo(static_cast<const PlugInInfo*>(record));
    });
}

bool AM_PlugIn::WriteInfoBlocks(InfoCacheWriter& writer) const
{
    if (!WriteInfoHead(writer, info_))
        return false;
    for (const auto& row : rows_)
        if (!writer.AddBlock(FormatRowBlock(*row, false)))
            return false;
    return true;
}

bool AM_PlugIn::ReadInfoBlocks(InfoCacheReader& reader)
{
    if (!ReadInfoHead(reader, info_))
        return false;
    std::vector<std::uint8_t> block;
    for (std::int32_t i = 0; i < info_.rowCount; ++i) {
        if (!reader.NextBlock(block))
            return false;
        rows_.push_back(ReadFormatRowBlock(block, false));
    }
    hasInfo_ = true;
    return true;
}

#include "plugins/host/AM_PlugIn.h"

#include <iterator>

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
    : FormatRowPlugIn(std::move(path), false)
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

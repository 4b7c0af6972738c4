#include "plugins/host/DC_PlugIn.h"

namespace {

constexpr const char* kDeviceEntries[] = {
    "DCP_Init", "DCP_Free", "DCP_GetPlugInInfo", "DCP_ShowPlugInDialog", "DCP_GetError", "DCP_Connect",
    "DCP_Disconnect", "DCP_GetDirInfo", "DCP_FreeDirInfo", "DCP_FreeFileInfo", "DCP_GetFileInfo", "DCP_GetFile",
    "DCP_GetFileStart", "DCP_GetFileStep", "DCP_GetFileStop", "DCP_DeleteFile", "DCP_TakePicture",
    "DCP_TakePictureConfig", "DCP_Help", "DCP_ErrorHandler",
};
static_assert(std::size(kDeviceEntries) == DC_PlugIn::kEntryCount);
constexpr std::size_t kDeviceRequired[] = {
    DC_PlugIn::kInit, DC_PlugIn::kGetPlugInInfo, DC_PlugIn::kConnect, DC_PlugIn::kDisconnect,
    DC_PlugIn::kGetDirInfo, DC_PlugIn::kFreeDirInfo, DC_PlugIn::kFreeFileInfo, DC_PlugIn::kGetFileInfo,
    DC_PlugIn::kGetFile,
};
constexpr PlugInFamilyTraits kDeviceTraits{kDeviceEntries, std::size(kDeviceEntries), kDeviceRequired,
                                           std::size(kDeviceRequired), -7, -2, -7};

}  // namespace

DC_PlugIn::DC_PlugIn(std::wstring path)
    : FixedRowPlugIn(std::move(path))
{
}

DC_PlugIn::~DC_PlugIn()
{
    Unload();
    FreePlugInInfo();
}

const PlugInFamilyTraits& DC_PlugIn::Traits() const
{
    return kDeviceTraits;
}

std::int32_t DC_PlugIn::ShowPlugInDialog(void* parentWindow)
{
    return Call<DCP_ShowPlugInDialogFn>(kShowPlugInDialog, CrashBlame{}, parentWindow, std::int32_t{-1});
}

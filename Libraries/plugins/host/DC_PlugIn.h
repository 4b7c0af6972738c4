#pragma once
#include "plugins/host/FixedRowPlugIn.h"
#include "plugins/interface/ExtensionInterfaces.h"

// A device (camera) extension module; the host only lists it and calls its
// common entries.
class DC_PlugIn : public FixedRowPlugIn {
public:
    enum Entry : std::size_t {
        kInit, kFree, kGetPlugInInfo, kShowPlugInDialog, kGetError, kConnect, kDisconnect, kGetDirInfo,
        kFreeDirInfo, kFreeFileInfo, kGetFileInfo, kGetFile, kGetFileStart, kGetFileStep, kGetFileStop,
        kDeleteFile, kTakePicture, kTakePictureConfig, kHelp, kErrorHandler, kEntryCount
    };

    explicit DC_PlugIn(std::wstring path);
    ~DC_PlugIn() override;

    // The device family's dialog entry takes -1 as its second argument.
    std::int32_t ShowPlugInDialog(void* parentWindow) override;

protected:
    const PlugInFamilyTraits& Traits() const override;
    std::size_t ErrorHandlerEntry() const override { return kErrorHandler; }
    std::size_t DialogEntry() const override { return kShowPlugInDialog; }
    std::size_t HelpEntry() const override { return kHelp; }
    std::size_t GetErrorEntry() const override { return kGetError; }
    std::size_t RowSize() const override { return kDeviceRowSize; }
};

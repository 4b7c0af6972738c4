#pragma once
// An archive extension module. Its records are designed with the archive
// folders; the host passes them through unchanged. The ANSI entries are
// the required ones; the "W" entries are separate and called directly,
// without falling back to the other form.
#include "plugins/host/FormatRowPlugIn.h"

class AM_PlugIn : public FormatRowPlugIn {
public:
    enum Entry : std::size_t {
        kInit, kFree, kGetPlugInInfo, kGetError, kShowPlugInDialog, kOpenArchive, kOpenArchiveW, kCloseArchive,
        kCloseArchiveW, kGetArchiveInfo, kGetArchiveInfoW, kFileDecode, kFileDecodeW, kFileDecodeStart,
        kFileDecodeStartW, kFileDecodeStep, kFileDecodeStepW, kFileDecodeStop, kFileDecodeStopW, kCreateArchive,
        kCreateArchiveW, kAddFiles, kAddFilesW, kRenameFiles, kRenameFilesW, kDeleteFiles, kDeleteFilesW,
        kGetDefaultAddParams, kShowAddParamsDialog, kHelp, kErrorHandler, kEntryCount
    };

    explicit AM_PlugIn(std::wstring path);
    ~AM_PlugIn() override;

    // The guarded call of any archive entry with the arguments its caller
    // passes: -12 disabled or not loadable, -7 missing, -12 after a fault.
    template <class... Args>
    std::int32_t CallEntry(Entry entry, Args... args)
    {
        return Call<std::int32_t (*)(Args...)>(entry, CrashBlame{}, args...);
    }

protected:
    const PlugInFamilyTraits& Traits() const override;
    std::size_t ErrorHandlerEntry() const override { return kErrorHandler; }
    std::size_t DialogEntry() const override { return kShowPlugInDialog; }
    std::size_t HelpEntry() const override { return kHelp; }
    std::size_t GetErrorEntry() const override { return kGetError; }
};

#pragma once
// A pane extension module: its longer head (PXP_PlugInInfo) and the pane
// records, each copied by the byte size in its own first 32 bits.
#include "plugins/host/PlugIn.h"
#include "plugins/interface/ExtensionInterfaces.h"

class PX_PlugIn : public PlugIn {
public:
    enum Entry : std::size_t {
        kInit, kFree, kGetPlugInInfo, kStartPane, kPreTranslateMessage, kShowPlugInDialog, kHelp, kErrorHandler,
        kEntryCount
    };

    explicit PX_PlugIn(std::wstring path);
    ~PX_PlugIn() override;

    // The copied head; its pane pointer is not kept (use Panes()).
    const PXP_PlugInInfo* Info() const { return hasInfo_ ? &info_ : nullptr; }
    const std::vector<std::vector<std::uint8_t>>& Panes() const { return panes_; }

    std::int32_t StartPane(void* request);
    std::int32_t PreTranslateMessage(void* message, std::intptr_t value);

protected:
    const PlugInFamilyTraits& Traits() const override;
    std::size_t ErrorHandlerEntry() const override { return kErrorHandler; }
    std::size_t DialogEntry() const override { return kShowPlugInDialog; }
    std::size_t HelpEntry() const override { return kHelp; }
    bool ReadPlugInInfo(const ModuleHold& module) override;
    void FreePlugInInfo() override;
    bool HasPlugInInfo() const override { return hasInfo_; }
    std::string DisplayName() const override { return hasInfo_ ? info_.displayName : ""; }
    bool WriteInfoBlocks(InfoCacheWriter& writer) const override;
    bool ReadInfoBlocks(InfoCacheReader& reader) override;

private:
    bool CopyInfo(const PXP_PlugInInfo* info);

    PXP_PlugInInfo info_{};
    bool hasInfo_ = false;
    std::vector<std::vector<std::uint8_t>> panes_;
};

#pragma once
// A command extension module.
#include "plugins/host/FixedRowPlugIn.h"
#include "plugins/interface/ExtensionInterfaces.h"

class CX_PlugIn : public FixedRowPlugIn {
public:
    enum Entry : std::size_t {
        kInit, kFree, kGetPlugInInfo, kShowPlugInDialog, kInvokeCommand, kHelp, kErrorHandler, kEntryCount
    };

    explicit CX_PlugIn(std::wstring path);
    ~CX_PlugIn() override;

    // A row whose flags lack CXP_ROW_EXTENDED was copied with its first 236
    // bytes only; its short label and placement flags read as empty and 0.
    const CXP_CommandInfo* Row(std::size_t index) const;

    // Holds one long use of the module while the command runs.
    std::int32_t InvokeCommand(CXP_CommandContext* context, std::int32_t* changed);
    int UseCount() const { return useCount_.load(); }

protected:
    const PlugInFamilyTraits& Traits() const override;
    std::size_t ErrorHandlerEntry() const override { return kErrorHandler; }
    std::size_t DialogEntry() const override { return kShowPlugInDialog; }
    std::size_t HelpEntry() const override { return kHelp; }
    std::size_t RowSize() const override { return sizeof(CXP_CommandInfo); }
    std::size_t PresentBytes(const std::uint8_t* row) const override;

private:
    std::atomic<int> useCount_{0};
};

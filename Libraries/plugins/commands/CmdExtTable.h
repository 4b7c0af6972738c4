#pragma once
// The commands one window offers, with the command id that routes to each.
#include "common/containers/Table.h"
#include "plugins/commands/CmdExtInfo.h"
#include "plugins/commands/CommandInvocationSeam.h"

#include <string>
#include <vector>

class PlugInManager;

class CCmdExtTable {
public:
    CCmdExtTable();
    ~CCmdExtTable() = default;
    CCmdExtTable(const CCmdExtTable&) = delete;
    CCmdExtTable& operator=(const CCmdExtTable&) = delete;

    // Rebuilt from the manager's enabled command modules, one entry per row.
    void Fill(const PlugInManager& manager);
    const CCmdExtInfo* FindById(std::uint16_t commandId) const;
    bool HasCommand(const std::wstring& fileName, std::int32_t commandIndex) const;
    // The first entry of the module with that file name, or null.
    const CCmdExtInfo* FindByFileName(const std::wstring& fileName) const;
    // Runs the first command of the module with that file name; false when
    // there is none or it changed nothing.
    bool InvokeByFileName(void* ownerWindow, const std::vector<CommandItem>& items, const std::wstring& fileName,
                          void* browser, CommandInvocationSeam& seam) const;
    const Table<CCmdExtInfo>& Entries() const { return entries_; }

    // The placement class of a row's placement flags.
    static std::int32_t KindOf(std::uint32_t placementFlags);

    std::int32_t scratchIndex = 0;
    std::int32_t submenuPositions[3] = {-1, -1, -1};

private:
    Table<CCmdExtInfo> entries_;
};

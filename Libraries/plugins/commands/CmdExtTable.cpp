#include "plugins/commands/CmdExtTable.h"

#include "plugins/commands/CommandInvocation.h"
#include "plugins/commands/KnownCommandModules.h"
#include "plugins/host/CX_PlugIn.h"
#include "plugins/manager/PlugInManager.h"

#include <cwctype>

namespace {

bool SameName(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    }
    return true;
}

const KnownCommandModule* KnownRow(const std::wstring& fileName)
{
    std::size_t count = 0;
    const KnownCommandModule* rows = KnownCommandModules(&count);
    for (std::size_t i = 0; i < count; ++i) {
        if (SameName(fileName, rows[i].fileName))
            return &rows[i];
    }
    return nullptr;
}

}  // namespace

CCmdExtTable::CCmdExtTable()
{
    entries_.SetOwnsElements(TRUE);
}

std::int32_t CCmdExtTable::KindOf(std::uint32_t flags)
{
    if (flags & 0x40)
        return 6;
    if ((flags & 0x10) || flags == 0)
        return 1;
    if (flags & 0x03)
        return 5;
    if (flags & 0x04)
        return 2;
    if (flags & 0x08)
        return 4;
    if (flags & 0x20)
        return 1;
    return 0;
}

void CCmdExtTable::Fill(const PlugInManager& manager)
{
    entries_.RemoveAll();
    Table<CX_PlugIn> modules;
    manager.CopyCommandModules(modules);
    for (CX_PlugIn* module : modules) {
        if (!module->IsEnabled())
            continue;
        const KnownCommandModule* known = KnownRow(module->FileName());
        for (std::size_t i = 0; i < module->RowBytes().size(); ++i) {
            const CXP_CommandInfo* row = module->Row(i);
            auto* entry = new CCmdExtInfo;
            entry->module = module;
            entry->commandIndex = static_cast<std::int32_t>(i);
            entry->commandWord = static_cast<std::int32_t>(row->value);
            entry->commandId = known ? known->commandId : static_cast<std::uint16_t>(kCmdExtStart + entries_.GetCount());
            entry->kind = KindOf(row->placementFlags);
            entry->known = known ? 1 : 0;
            entries_.Add(entry);
        }
    }
}

const CCmdExtInfo* CCmdExtTable::FindById(std::uint16_t commandId) const
{
    for (const CCmdExtInfo* entry : entries_) {
        if (entry->commandId == commandId)
            return entry;
    }
    return nullptr;
}

bool CCmdExtTable::HasCommand(const std::wstring& fileName, std::int32_t commandIndex) const
{
    for (const CCmdExtInfo* entry : entries_) {
        if (entry->commandIndex == commandIndex && SameName(entry->module->FileName(), fileName))
            return true;
    }
    return false;
}

const CCmdExtInfo* CCmdExtTable::FindByFileName(const std::wstring& fileName) const
{
    for (const CCmdExtInfo* entry : entries_) {
        if (SameName(entry->module->FileName(), fileName))
            return entry;
    }
    return nullptr;
}

bool CCmdExtTable::InvokeByFileName(void* ownerWindow, const std::vector<CommandItem>& items,
                                    const std::wstring& fileName, void* browser, CommandInvocationSeam& seam) const
{
    const CCmdExtInfo* entry = FindByFileName(fileName);
    return entry != nullptr && CommandInvocation::Invoke(*entry, ownerWindow, items, browser, seam);
}

#include "app/application/CCategoryAccelUpdater.h"

#include <vector>

namespace {

bool IsCategoryCommand(WORD command) { return command >= kFirstCategoryCommand && command <= kLastCategoryCommand; }

std::vector<ACCEL> CopyTable(HACCEL table)
{
    const int count = table ? CopyAcceleratorTableW(table, nullptr, 0) : 0;
    std::vector<ACCEL> entries(count > 0 ? static_cast<std::size_t>(count) : 0);
    if (!entries.empty())
        CopyAcceleratorTableW(table, entries.data(), count);
    return entries;
}

}  // namespace

void CCategoryAccelUpdater::Refresh()
{
    if (!m_tree || !m_owner)
        return;
    m_tree->RebuildTree();
    CategoryCommandMap commands;
    m_tree->BuildCommandMap(commands, kFirstCategoryCommand);
    Apply(commands);
}

void CCategoryAccelUpdater::RefreshFromCatalogue() {}

void CCategoryAccelUpdater::Capture()
{
    if (!m_tree || !m_owner)
        return;
    CategoryCommandMap commands;
    m_tree->BuildCommandMap(commands, kFirstCategoryCommand);
    const HACCEL table = m_owner->GetAcceleratorTable();
    if (!table)
        return;
    m_captured = true;
    m_saved.clear();
    for (const ACCEL& entry : CopyTable(table)) {
        if (!IsCategoryCommand(entry.cmd))
            continue;
        if (const auto found = commands.find(entry.cmd); found != commands.end())
            m_saved[found->second] = entry;
    }
}

void CCategoryAccelUpdater::Apply(const CategoryCommandMap& commands)
{
    if (!m_tree || !m_owner)
        return;
    if (!m_captured)
        Capture();
    if (m_saved.empty())
        return;
    std::vector<ACCEL> rewritten;
    for (const ACCEL& entry : CopyTable(m_owner->GetAcceleratorTable())) {
        if (!IsCategoryCommand(entry.cmd))
            rewritten.push_back(entry);
    }
    for (const auto& [category, saved] : m_saved) {
        // A category the menu lists twice keeps its shortcut on the first.
        UINT newCommand = 0;
        for (const auto& [command, commandCategory] : commands) {
            if (commandCategory == category && (newCommand == 0 || command < newCommand))
                newCommand = command;
        }
        if (newCommand != 0)
            rewritten.push_back(ACCEL{saved.fVirt, saved.key, static_cast<WORD>(newCommand)});
    }
    m_owner->ReplaceAcceleratorTable(
        CreateAcceleratorTableW(rewritten.data(), static_cast<int>(rewritten.size())));
}

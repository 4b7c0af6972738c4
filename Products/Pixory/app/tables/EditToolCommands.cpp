#include "app/tables/EditToolCommands.h"

#include <algorithm>
#include <iterator>

namespace {

struct EditToolCommand
{
    int command;
    int tool;
};

// Sorted by command.
constexpr EditToolCommand kEditToolCommands[] = {
    {28235, 0},  {28236, 19}, {28237, 5},   {28238, 6},  {28239, 8},  {28240, 7},
    {28241, 18}, {28242, 17}, {28243, 116}, {28244, 9},  {28245, 13}, {28246, 14},
    {28247, 11}, {28248, 12}, {28249, 10},  {28250, 15}, {28251, 16}, {28252, 118},
};

static_assert(std::is_sorted(std::begin(kEditToolCommands), std::end(kEditToolCommands),
                             [](const EditToolCommand& a, const EditToolCommand& b) { return a.command < b.command; }));

} // namespace

int EditToolForCommand(int command)
{
    const auto* end = std::end(kEditToolCommands);
    const auto* found = std::lower_bound(std::begin(kEditToolCommands), end, command,
                                         [](const EditToolCommand& row, int key) { return row.command < key; });
    return found != end && found->command == command ? found->tool : 0;
}

std::optional<int> EditToolChange(int command, int currentTool)
{
    const int tool = EditToolForCommand(command);
    return tool == currentTool ? std::nullopt : std::optional<int>(tool);
}

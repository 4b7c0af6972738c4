#pragma once
// The Edit mode's tool buttons: which drawing tool each command of the range
// 28235 to 28252 selects.
#include <optional>

constexpr int kFirstEditToolCommand = 28235;
constexpr int kLastEditToolCommand = 28252;

// The tool a command selects; 0 for a command without an entry.
int EditToolForCommand(int command);

// The tool to select when the command is chosen while `currentTool` is
// selected; nothing when the command's tool is already the current one.
std::optional<int> EditToolChange(int command, int currentTool);

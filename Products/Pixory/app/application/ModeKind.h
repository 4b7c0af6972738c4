#pragma once
// The kinds of mode window a window group can hold, the program-wide mode
// numbers and the commands that switch between modes.
#include "framework/win/WinDefs.h"

// One window of each kind at most in a group. A group is started only by a
// Manage, Viewer or Photos window; its mode index is the value below.
enum class ModeKind { Manage = 0, Viewer = 1, Photos = 2, Online = 3, Dashboard = 4 };

// The program-wide current and previous mode values.
constexpr int kModeManage = 0;
constexpr int kModeView = 1;
constexpr int kModeDevelop = 2;
constexpr int kModeEdit = 3;
constexpr int kModeOnline = 4;
constexpr int kModePhotos = 5;
constexpr int kModeDashboard = 6;

// The mode bar and its switch commands (Manage, Photos, View, Develop,
// Edit, online, Dashboard), and the exit command every mode window shares.
constexpr UINT ID_MODE_BAR = 29217;
constexpr UINT ID_MODE_MANAGE = 29219;
constexpr UINT ID_MODE_PHOTOS = 29220;
constexpr UINT ID_MODE_VIEW = 29221;
constexpr UINT ID_MODE_DEVELOP = 29222;
constexpr UINT ID_MODE_EDIT = 29223;
constexpr UINT ID_MODE_ONLINE = 29224;
constexpr UINT ID_MODE_DASHBOARD = 29225;
constexpr UINT ID_MODE_EXIT = 2030;

// The mode value a switch command asks for, and the kind of window that
// shows it; false for any other command.
bool ModeOfSwitchCommand(UINT command, int& modeNumber, ModeKind& kind);
ModeKind KindOfMode(int modeNumber);

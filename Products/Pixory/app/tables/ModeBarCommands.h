#pragma once
// What the mode bar of every mode window knows of its eight commands: the
// mode each stands for, its two icons, whether it shows its text, whether it
// is shown at all and how it is drawn. Constant; read on the user-interface
// thread.
#include "platform/WinTypes.h"

#include <optional>
#include <span>
#include <string>

struct HDC__;
struct RECT;

constexpr int kNotificationsCommand = 29321;

enum class ModeBarVisibility
{
    Always,
    WhenNotifierShown,
};

struct ModeBarCommand
{
    int command;
    int modeIndex;          // -1: not a mode
    int darkIcon;           // icon when the theme's style number is not 0
    int lightIcon;          // icon when it is 0
    bool showsText;
    ModeBarVisibility visibility;
    const char* themeElement;  // null: drawn as an ordinary button
};

std::span<const ModeBarCommand> ModeBarCommands();

// The mode index of a command; nothing for a command the bar does not know.
std::optional<int> ModeIndexForCommand(int command);

// The command of the mode with that index; nothing when no button stands for
// it. The bar checks that button and no other.
std::optional<int> CommandForModeIndex(int modeIndex);

struct ModeBarIconPair
{
    int dark = 0;
    int light = 0;
};
// Zeros for a command without icons.
ModeBarIconPair ModeBarIcons(int command);
// The icon for the theme's style number (0 is the light template).
int ModeBarIconForStyle(int command, int themeStyleNumber);

bool ModeBarShowsText(int command);

// False only for a button whose predicate answers false; the bar removes such
// buttons once all are loaded.
bool IsModeBarButtonShown(int command);

// Has the current theme draw the command's element; false when the command
// has no element or no theme is loaded (nothing is drawn then).
bool DrawModeBarButton(int command, HDC__* dc, const RECT& rect);

// The notifications button's predicate reads the notifier feature switch
// through this query, which start-up sets from the feature table; without it
// the feature counts as off.
void SetNotifierFeatureQuery(bool (*isNotifierFeatureOn)());

// The value "Pingwell2_NOT_installed" of the per-user product key, read now:
// true when it is present and not 0.
bool ReadNotifierNotInstalled();

// A mode button's label as measured and drawn: "&&" shows as one "&" and a
// single "&" (an accelerator mark) is dropped.
std::wstring ModeButtonLabel(const std::wstring& label);

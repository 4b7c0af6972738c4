#include "app/tables/ModeBarCommands.h"

#include "common/product/ProductIdentity.h"
#include "app/tables/ThemeStyle.h"
#include "platform/registry/Registry.h"

#include <atomic>

namespace {

constexpr ModeBarCommand kModeBarCommands[] = {
    {29219, 0, 22918, 22917, true, ModeBarVisibility::Always, "mode_manage"},
    {29220, 5, 25687, 25686, true, ModeBarVisibility::Always, "mode_photos"},
    {29221, 1, 22921, 22920, true, ModeBarVisibility::Always, "mode_view"},
    {29222, 2, 22924, 22923, true, ModeBarVisibility::Always, "mode_develop"},
    {29223, 3, 22927, 22926, true, ModeBarVisibility::Always, "mode_edit"},
    {29224, 4, 22930, 22929, false, ModeBarVisibility::Always, "mode_online"},
    {29225, 6, 29379, 29378, false, ModeBarVisibility::Always, "mode_dashboard"},
    {kNotificationsCommand, -1, 29319, 29318, false, ModeBarVisibility::WhenNotifierShown, nullptr},
};

constexpr bool CommandsAreUnique()
{
    for (std::size_t i = 0; i < std::size(kModeBarCommands); ++i)
        for (std::size_t j = i + 1; j < std::size(kModeBarCommands); ++j)
            if (kModeBarCommands[i].command == kModeBarCommands[j].command)
                return false;
    return true;
}
static_assert(CommandsAreUnique());

const ModeBarCommand* Find(int command)
{
    for (const ModeBarCommand& row : kModeBarCommands)
        if (row.command == command)
            return &row;
    return nullptr;
}

std::atomic<bool (*)()>& NotifierFeatureQuery()
{
    static std::atomic<bool (*)()> query{nullptr};
    return query;
}

// Read on first use and kept for the run.
bool NotifierNotInstalledForTheRun()
{
    static const bool notInstalled = ReadNotifierNotInstalled();
    return notInstalled;
}

bool NotificationsButtonShown()
{
    const auto query = NotifierFeatureQuery().load();
    return query && query() && !NotifierNotInstalledForTheRun();
}

constexpr wchar_t kPlaceholder[] = L"\x1\x1";

} // namespace

std::span<const ModeBarCommand> ModeBarCommands()
{
    return kModeBarCommands;
}

std::optional<int> ModeIndexForCommand(int command)
{
    const ModeBarCommand* row = Find(command);
    return row ? std::optional<int>(row->modeIndex) : std::nullopt;
}

std::optional<int> CommandForModeIndex(int modeIndex)
{
    if (modeIndex < 0)
        return std::nullopt;
    for (const ModeBarCommand& row : kModeBarCommands)
        if (row.modeIndex == modeIndex)
            return row.command;
    return std::nullopt;
}

ModeBarIconPair ModeBarIcons(int command)
{
    const ModeBarCommand* row = Find(command);
    return row ? ModeBarIconPair{row->darkIcon, row->lightIcon} : ModeBarIconPair{};
}

int ModeBarIconForStyle(int command, int themeStyleNumber)
{
    const ModeBarIconPair icons = ModeBarIcons(command);
    return themeStyleNumber != 0 ? icons.dark : icons.light;
}

bool ModeBarShowsText(int command)
{
    const ModeBarCommand* row = Find(command);
    return row && row->showsText;
}

bool IsModeBarButtonShown(int command)
{
    const ModeBarCommand* row = Find(command);
    if (!row || row->visibility == ModeBarVisibility::Always)
        return true;
    return NotificationsButtonShown();
}

bool DrawModeBarButton(int command, HDC__* dc, const RECT& rect)
{
    const ModeBarCommand* row = Find(command);
    if (!row || !row->themeElement)
        return false;
    return DrawThemeElement(dc, rect, row->themeElement);
}

void SetNotifierFeatureQuery(bool (*isNotifierFeatureOn)())
{
    NotifierFeatureQuery().store(isNotifierFeatureOn);
}

bool ReadNotifierNotInstalled()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, product::kProductKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegQueryValueExW(key, L"Pingwell2_NOT_installed", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS && type == REG_DWORD && size == sizeof(value) && value != 0;
}

std::wstring ModeButtonLabel(const std::wstring& label)
{
    std::wstring marked;
    marked.reserve(label.size());
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == L'&' && i + 1 < label.size() && label[i + 1] == L'&') {
            marked += kPlaceholder;
            ++i;
        } else if (label[i] != L'&') {
            marked += label[i];
        }
    }
    std::wstring shown;
    shown.reserve(marked.size());
    for (std::size_t i = 0; i < marked.size(); ++i) {
        if (marked.compare(i, 2, kPlaceholder) == 0) {
            shown += L'&';
            ++i;
        } else {
            shown += marked[i];
        }
    }
    return shown;
}

#pragma once
// Names of the action-script storage shared by the action scripts and the
// action steps.
#include <string>
#include <string_view>
#include <vector>

namespace ActionScriptNames {
// Root element of an action script document.
inline constexpr wchar_t DocumentRoot[] = L"ActionScript";
// The document's file name inside an action package's folder.
inline constexpr wchar_t DocumentFile[] = L"instructions.xml";
// Element and registered names of the two steps that are no edit actions.
inline constexpr wchar_t LoadImageStep[] = L"LoadImage";
inline constexpr wchar_t CommitStep[] = L"CommitChangesToCurrentFile";
// The sub-key of an action's registry key that belongs to the action list.
inline constexpr wchar_t ReservedSubKey[] = L"<Actions>";
// String resource of the label of the actions without a group.
inline constexpr int UngroupedLabelResource = 21455;
}  // namespace ActionScriptNames

// The label of the pseudo-group that collects actions without a group: empty
// until the export dialog first loads it from the language module.
const std::wstring& GetUngroupedActionsLabel();
void SetUngroupedActionsLabel(std::wstring label);

// Whether the clean-up of the actions key deletes this sub-key: not when it
// is empty, the reserved name or the name of a current action script
// (compared as registry key names are, without regard to letter case).
bool IsStaleActionSubKey(std::wstring_view subKey, const std::vector<std::wstring>& actions);

// Orders group names for the export dialog: the ungrouped label before every
// other name (two labels are equal), the rest by the text, with or without
// regard to letter case. Negative, 0 or positive.
int CompareActionGroupNames(std::wstring_view a, std::wstring_view b, bool ignoreCase);

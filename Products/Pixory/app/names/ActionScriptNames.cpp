#include "app/names/ActionScriptNames.h"

#include <algorithm>
#include <cwctype>

namespace {

std::wstring& UngroupedLabel() {
  static std::wstring label;
  return label;
}

int CompareText(std::wstring_view a, std::wstring_view b, bool ignoreCase) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    wchar_t ca = a[i];
    wchar_t cb = b[i];
    if (ignoreCase) {
      ca = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ca)));
      cb = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(cb)));
    }
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

const std::wstring& GetUngroupedActionsLabel() { return UngroupedLabel(); }

void SetUngroupedActionsLabel(std::wstring label) { UngroupedLabel() = std::move(label); }

bool IsStaleActionSubKey(std::wstring_view subKey, const std::vector<std::wstring>& actions) {
  // Registry key names do not distinguish letter case.
  auto sameKey = [subKey](std::wstring_view name) { return CompareText(subKey, name, true) == 0; };
  if (subKey.empty() || sameKey(ActionScriptNames::ReservedSubKey)) return false;
  return std::none_of(actions.begin(), actions.end(), sameKey);
}

int CompareActionGroupNames(std::wstring_view a, std::wstring_view b, bool ignoreCase) {
  const std::wstring& label = UngroupedLabel();
  const bool aIsLabel = a == label;
  const bool bIsLabel = b == label;
  if (aIsLabel || bIsLabel) {
    if (aIsLabel && bIsLabel) return 0;
    return aIsLabel ? -1 : 1;
  }
  return CompareText(a, b, ignoreCase);
}

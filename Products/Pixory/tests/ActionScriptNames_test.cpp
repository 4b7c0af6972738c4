#include "app/names/ActionScriptNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(ActionScriptNamesTest, CleanUpKeepsReservedAndCurrentSubKeys) {
  const std::vector<std::wstring> actions = {L"Sharpen All", L"Sepia"};
  struct Case {
    const wchar_t* subKey;
    bool stale;
  };
  const Case cases[] = {{L"<Actions>", false}, {L"<actions>", false}, {L"Sepia", false},
                        {L"sharpen all", false}, {L"", false},       {L"Deleted", true}};
  for (const Case& c : cases) EXPECT_EQ(IsStaleActionSubKey(c.subKey, actions), c.stale) << c.subKey;
}

TEST(ActionScriptNamesTest, UngroupedLabelSortsFirst) {
  SetUngroupedActionsLabel(L"(No group)");
  std::vector<std::wstring> groups = {L"beta", L"(No group)", L"Alpha", L"(", L"alpha"};
  for (bool ignoreCase : {true, false}) {
    std::stable_sort(groups.begin(), groups.end(), [ignoreCase](const auto& a, const auto& b) {
      return CompareActionGroupNames(a, b, ignoreCase) < 0;
    });
    EXPECT_EQ(groups.front(), L"(No group)");
    EXPECT_EQ(groups[1], L"(");
  }
  EXPECT_EQ(groups, (std::vector<std::wstring>{L"(No group)", L"(", L"Alpha", L"alpha", L"beta"}));
  EXPECT_EQ(CompareActionGroupNames(L"(No group)", L"(No group)", false), 0);
  EXPECT_EQ(CompareActionGroupNames(L"ALPHA", L"alpha", true), 0);
  SetUngroupedActionsLabel(L"");
  EXPECT_EQ(GetUngroupedActionsLabel(), L"");
}

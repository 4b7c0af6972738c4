#include "imaging/names/BlendModeNames.h"

#include <gtest/gtest.h>

#include <set>

TEST(BlendModeNamesTest, NameToNumber) {
  struct Case {
    const wchar_t* name;
    int mode;
  };
  const Case cases[] = {{L"Multiply", 2},     {L"DiffNoMask", 28}, {L"ScreenOverlay", 27},
                        {L"Normal", 0},       {L"LighterColor", 24}, {L"multiply", 0},
                        {L"", 0},             {L"Pastel", 0},      {L"Multiply ", 0}};
  for (const Case& c : cases) EXPECT_EQ(GetBlendModeFromName(c.name), c.mode) << c.name;
}

TEST(BlendModeNamesTest, NumberToName) {
  struct Case {
    int mode;
    const wchar_t* name;
  };
  const Case cases[] = {{2, L"Multiply"}, {15, L"Dissolve"}, {27, L"ScreenOverlay"},
                        {28, L"DiffNoMask"}, {25, L"Normal"}, {26, L"Normal"},
                        {-1, L"Normal"},  {29, L"Normal"}};
  for (const Case& c : cases) EXPECT_EQ(GetBlendModeName(c.mode), c.name) << c.mode;
}

TEST(BlendModeNamesTest, EveryNamedModeRoundTripsAndUnnamedModesComeBackNormal) {
  std::set<int> modes;
  for (const BlendModeNameEntry& entry : BlendModeNameTable()) {
    EXPECT_TRUE(modes.insert(entry.mode).second);
    EXPECT_EQ(GetBlendModeFromName(GetBlendModeName(entry.mode)), entry.mode);
  }
  EXPECT_EQ(modes.size(), 27u);
  // A layer in mode 26 is stored as "Normal" and reads back as mode 0.
  EXPECT_EQ(GetBlendModeFromName(GetBlendModeName(26)), 0);
}

#include "commonui/shell/HtmlHelp.h"

#include "platform/CodePages.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(HtmlHelp, LocalPagesBesideTheHelpFile)
{
    testing_support::ScopedTempDir dir;
    std::filesystem::create_directories(dir / "Pixory");
    std::ofstream(dir / "Pixory" / "index.html") << "<html></html>";
    std::ofstream(dir / "Pixory" / "1234.html") << "<html></html>";
    std::ofstream(dir / "secret.html") << "x";
    const std::wstring chm = Utf8ToWide((dir / "Pixory.chm").string());
    const std::wstring base = Utf8ToWide((dir / "Pixory").string());
    EXPECT_EQ(zvk::HelpPageFor(chm.c_str(), HH_DISPLAY_TOC, 0), base + L"/index.html");
    EXPECT_EQ(zvk::HelpPageFor(chm.c_str(), HH_HELP_CONTEXT, 1234), base + L"/1234.html");
    EXPECT_EQ(zvk::HelpPageFor(chm.c_str(), HH_HELP_CONTEXT, 99), L"");
    EXPECT_EQ(zvk::HelpPageFor((chm + L"::/1234.html").c_str(), HH_DISPLAY_TOPIC, 0), base + L"/1234.html");
    EXPECT_EQ(zvk::HelpPageFor((chm + L"::/../secret.html").c_str(), HH_DISPLAY_TOPIC, 0), L"");
    EXPECT_EQ(zvk::HelpPageFor(L"/nowhere/Help.chm", HH_DISPLAY_TOC, 0), L"");
    EXPECT_EQ(HtmlHelpW(nullptr, L"/nowhere/Help.chm", HH_DISPLAY_TOC, 0), nullptr);
}

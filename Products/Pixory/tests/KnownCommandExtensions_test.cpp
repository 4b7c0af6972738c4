#include "app/tables/KnownCommandExtensions.h"

#include <gtest/gtest.h>

TEST(KnownCommandExtensions, CommandIdsOfModules)
{
    struct Case
    {
        std::wstring path;
        int row;
        int commandsInTable;
        std::int32_t commandId;
    };
    const Case cases[] = {
        {L"/opt/pixory/PlugIns/CX_Twinseek.zpm", 1, 0, 2073},
        {L"/opt/pixory/PlugIns/cx_TWINSEEK.ZPM", 1, 5, 2073},
        {L"CX_Twinseek.zpm", 1, 0, 2073},
        {L"C:\\Program Files\\PlugIns\\CX_FtpUpload.zpm", 4, 0, 21803},
        {L"/opt/pixory/PlugIns/CX_Unknown.zpm", -1, 3, 2551},
        {L"/opt/pixory/PlugIns/CX_Unknown.zpm", -1, 0, 2548},
        {L"/opt/pixory/CX_Twinseek.zpm/other.zpm", -1, 0, 2548},
        {L"", -1, 0, 2548},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FindKnownCommandExtension(c.path), c.row);
        EXPECT_EQ(CommandExtensionCommandId(c.path, c.commandsInTable), c.commandId);
    }
}

TEST(KnownCommandExtensions, RowsAndOfferedCommands)
{
    const std::int32_t commands[] = {2070, 2073, 2071, 2072, 21803, 2066, 2074};
    const std::int32_t menus[] = {1, 2, 0, 1, 0, 1, 1};
    for (int row = 0; row < kKnownCommandExtensionCount; ++row) {
        EXPECT_EQ(KnownCommandExtensions[row].commandId, commands[row]);
        EXPECT_EQ(KnownCommandExtensions[row].menuIndex, menus[row]);
        EXPECT_EQ(KnownCommandExtensions[row].presenceArg, 0);
        EXPECT_EQ(FindKnownCommandExtension(KnownCommandExtensions[row].fileName), row);
        EXPECT_EQ(IsKnownCommandExtensionOffered(row), row != 3 && row != 5);
    }
    EXPECT_FALSE(IsKnownCommandExtensionOffered(-1));
    EXPECT_FALSE(IsKnownCommandExtensionOffered(7));
}

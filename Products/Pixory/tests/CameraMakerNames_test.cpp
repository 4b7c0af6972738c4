#include "app/tables/CameraMakerNames.h"

#include <gtest/gtest.h>

TEST(CameraMakerNames, NormalizeMakeTexts)
{
    struct Case
    {
        std::wstring make;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"NIKON CORPORATION", L"Nikon"},
        {L"FUJIFILM", L"FujiFilm"},
        {L"PHASE ONE", L"Phase One"},
        {L"KONICA MINOLTA", L"Minolta"},
        {L"Canon", L"Canon"},
        {L"OLYMPUS IMAGING CORP.", L"Olympus"},
        {L"SONY", L"Sony"},
        {L"Eastman Kodak Company", L"Kodak"},
        {L"RICOH IMAGING COMPANY, LTD.", L"Ricoh"},
        {L"Hasselblad", L""},
        {L"Apple", L""},
        {L"", L""},
        // The first name of the list that occurs wins, wherever it stands in the text.
        {L"Sony by Canon", L"Canon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.make);
        EXPECT_EQ(NormalizeCameraMaker(c.make), c.expected);
    }
}

TEST(CameraMakerNames, ItemWithoutMakeGivesEmptyName)
{
    EXPECT_EQ(MakerNameOfItem(std::nullopt), L"");
    EXPECT_EQ(MakerNameOfItem(std::wstring()), L"");
    EXPECT_EQ(MakerNameOfItem(std::wstring(L"PENTAX Corporation")), L"Pentax");
}

TEST(CameraMakerNames, ListOrder)
{
    EXPECT_EQ(std::wstring(CameraMakerNames.front()), L"Canon");
    EXPECT_EQ(std::wstring(CameraMakerNames[12]), L"Minolta");
    EXPECT_EQ(std::wstring(CameraMakerNames[14]), L"Mamiya");
    EXPECT_EQ(std::wstring(CameraMakerNames.back()), L"Sony");
}

#include "app/tables/HtmlEntityTable.h"

#include <gtest/gtest.h>

#include <set>

TEST(HtmlEntityTable, DecodeHtmlEntities)
{
    struct Case
    {
        std::wstring text;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"Caf&eacute; &amp; Bar", L"Caf\u00E9 & Bar"},
        // "&lt;" has been applied before "&amp;" makes a new one; "&eacute;" comes after.
        {L"&amp;lt;", L"&lt;"},
        {L"&amp;eacute;", L"\u00E9"},
        {L"&amp;amp;", L"&amp;"},
        {L"a&nbsp;b", L"a b"},
        {L"l&apos;eau", L"l'eau"},
        {L"&lang;x&rang;", L"\u3008x\u3009"},
        {L"&quot;&gt;&lt;", L"\"><"},
        {L"&EACUTE; &eacute &#233;", L"&EACUTE; &eacute &#233;"},
        {L"&Eacute;&eacute;", L"\u00C9\u00E9"},
        {L"&lrm;&rlm;&zwj;&zwnj;&shy;", L"\u200E\u200F\u200D\u200C\u00AD"},
        {L"&Omega;&hellip;&euro;&thetasym;", L"\u03A9\u2026\u20AC\u03D1"},
        {L"&amp&amp;;", L"&amp&;"},
        {L"", L""},
        {L"no references here", L"no references here"},
        {L"&&&", L"&&&"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::wstring text = c.text;
        DecodeHtmlEntities(text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(HtmlEntityTable, EntriesAreUniqueSingleCharactersInProcessingOrder)
{
    std::set<std::wstring> entities;
    for (const HtmlEntity& entry : HtmlEntityTable) {
        const std::wstring entity(entry.entity);
        EXPECT_TRUE(entities.insert(entity).second) << entity;
        EXPECT_EQ(entity.front(), L'&');
        EXPECT_EQ(entity.back(), L';');
        EXPECT_EQ(std::wstring(entry.replacement).size(), 1u) << entity;
    }
    EXPECT_EQ(entities.size(), 253u);
    const wchar_t* first[] = {L"&quot;", L"&gt;", L"&apos;", L"&lt;", L"&amp;"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(std::wstring(HtmlEntityTable[i].entity), first[i]);
}

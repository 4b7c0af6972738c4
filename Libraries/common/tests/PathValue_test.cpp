#include "common/paths/PathValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PathValueTest, PrefixesEndAtASeparator)
{
    const CPathValue path("C:\\Photos\\");
    EXPECT_STREQ(path.Text(), "C:\\Photos");
    struct Case {
        const char* prefix;
        bool expected;
    };
    const Case cases[] = {{"c:\\photos", true}, {"C:\\Photos\\", true}, {"C:\\Pho", false}, {"C:", true},
                          {"C:\\", true},       {"", false},            {nullptr, false},   {"C:\\Photos\\2024", false}};
    for (const Case& c : cases)
        EXPECT_EQ(path.IsPathPrefix(c.prefix), c.expected) << (c.prefix ? c.prefix : "(null)");
    EXPECT_TRUE(CPathValue("C:\\Photos\\2024").IsPathPrefix("C:\\PHOTOS"));
    EXPECT_STREQ(CPathValue(nullptr).Text(), "");
    const std::string longPath(400, 'a');
    EXPECT_EQ(std::string(CPathValue(longPath.c_str()).Text()).size(), 259u);
}

TEST(PathValueTest, PiecesFromTheFront)
{
    struct Case {
        const char* path;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"C:\\a\\b\\c", {"C:\\a\\b", "c"}},
        {"\\\\server\\share\\x", {"x"}},
        {"plain", {"plain"}},
        {"C:\\a\\", {"C:", "a"}},
        {"", {""}},
        {"\\", {""}},  // the one separator is dropped: an empty path
    };
    for (const Case& c : cases) {
        CPathValue path(c.path);
        std::vector<std::string> pieces;
        std::string piece;
        while (path.NextPiece(&piece) && pieces.size() < 10)
            pieces.push_back(piece);
        EXPECT_EQ(pieces, c.pieces) << c.path;
        EXPECT_FALSE(path.NextPiece(&piece)) << c.path;
    }
}

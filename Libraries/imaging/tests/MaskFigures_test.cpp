// Figures drawn into 8-bit masks: pictures of small masks ('#' set, '.' not)
// show exactly which pixels each figure covers.
#include "imaging/buffer/DIB.h"
#include "imaging/masks/MaskFigures.h"
#include "imaging/tests/DibTestSupport.h"
#include "imaging/tests/MaskTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class MaskFiguresTest : public DibFactoryTest {
protected:
    CDIBPtr Blank(LONG width, LONG height)
    {
        CDIBPtr mask = factory->CreateGrey8(width, height, nullptr);
        for (LONG row = 0; row < height; ++row)
            std::memset(mask->GetRow(row), 0, mask->GetStride());
        return mask;
    }
};


struct BoxCase {
    const char* name;
    RECT box;
    std::vector<std::string> rectangle;
    std::vector<std::string> ellipse;
};

const BoxCase kBoxCases[] = {
    {"inside", {1, 1, 6, 4},
     {".......", ".#####.", ".#####.", ".#####.", "......."},
     {".......", "..###..", ".#####.", "..###..", "......."}},
    {"clipped at every edge", {-2, -1, 9, 6},
     {"#######", "#######", "#######", "#######", "#######"},
     {"#######", "#######", "#######", "#######", "#######"}},
    {"clipped on the left", {-5, 0, 5, 5},
     {"#####..", "#####..", "#####..", "#####..", "#####.."},
     {"###....", "####...", "#####..", "####...", "###...."}},
    {"one pixel", {3, 2, 4, 3},
     {".......", ".......", "...#...", ".......", "......."},
     {".......", ".......", "...#...", ".......", "......."}},
    {"a thin row", {0, 2, 7, 3},
     {".......", ".......", "#######", ".......", "......."},
     {".......", ".......", "#######", ".......", "......."}},
    {"empty", {3, 2, 3, 4}, {".......", ".......", ".......", ".......", "......."},
     {".......", ".......", ".......", ".......", "......."}},
    {"inverted", {6, 4, 1, 1}, {".......", ".......", ".......", ".......", "......."},
     {".......", ".......", ".......", ".......", "......."}},
    {"wholly outside", {8, 0, 12, 5}, {".......", ".......", ".......", ".......", "......."},
     {".......", ".......", ".......", ".......", "......."}},
};

TEST_F(MaskFiguresTest, RectanglesAndEllipsesCoverTheirBoxExclusiveAtRightAndBottom)
{
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(c.name);
        CDIBPtr rectangle = Blank(7, 5);
        FillMaskRectangle(rectangle, c.box, 255);
        EXPECT_EQ(PictureOfMask(rectangle), c.rectangle);
        EXPECT_TRUE(MaskPaddingIsClear(rectangle));
        CDIBPtr ellipse = Blank(7, 5);
        FillMaskEllipse(ellipse, c.box, 255);
        EXPECT_EQ(PictureOfMask(ellipse), c.ellipse);
        EXPECT_TRUE(MaskPaddingIsClear(ellipse));
    }
}

TEST_F(MaskFiguresTest, EllipsesStayInsideTheirBoxAndTouchEverySide)
{
    const RECT boxes[] = {{0, 0, 40, 40}, {3, 5, 38, 12}, {10, 0, 11, 30}, {0, 7, 40, 9}, {2, 2, 39, 37}};
    for (const RECT& box : boxes) {
        SCOPED_TRACE(testing::Message() << box.left << "," << box.top << "," << box.right << "," << box.bottom);
        CDIBPtr mask = Blank(40, 40);
        FillMaskEllipse(mask, box, 255);
        const auto rows = PictureOfMask(mask);
        LONG left = 40, right = -1, top = 40, bottom = -1;
        for (LONG y = 0; y < 40; ++y)
            for (LONG x = 0; x < 40; ++x)
                if (rows[y][x] == '#') {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        EXPECT_EQ(left, box.left);
        EXPECT_EQ(right, box.right - 1);
        EXPECT_EQ(top, box.top);
        EXPECT_EQ(bottom, box.bottom - 1);
        // Mirror-symmetric in both directions, as the box is.
        for (LONG y = box.top; y < box.bottom; ++y)
            for (LONG x = box.left; x < box.right; ++x) {
                EXPECT_EQ(rows[y][x], rows[y][box.left + box.right - 1 - x]);
                EXPECT_EQ(rows[y][x], rows[box.top + box.bottom - 1 - y][x]);
            }
    }
}

struct PolygonCase {
    const char* name;
    std::vector<POINT> points;
    std::vector<std::string> picture;
};

const PolygonCase kPolygonCases[] = {
    {"triangle with its outline", {{0, 0}, {6, 0}, {0, 6}},
     {"#######", "######.", "#####..", "####...", "###....", "##.....", "#......"}},
    {"square, closing edge included", {{1, 1}, {5, 1}, {5, 5}, {1, 5}},
     {".......", ".#####.", ".#####.", ".#####.", ".#####.", ".#####.", "......."}},
    // The inner square of a figure that winds twice is outside by the
    // even-odd rule; only its outline is drawn.
    {"square wound around a hole", {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}},
     {"#######", "#######", "#######", "###.###", "#######", "#######", "#######"}},
    {"two points draw a line", {{0, 3}, {6, 3}},
     {".......", ".......", ".......", "#######", ".......", ".......", "......."}},
    {"one point draws nothing", {{3, 3}},
     {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
    {"corners far outside", {{-1000000, -1000000}, {1000000, -1000000}, {1000000, 1000000}, {-1000000, 1000000}},
     {"#######", "#######", "#######", "#######", "#######", "#######", "#######"}},
    {"clipped diagonal", {{-3, -3}, {9, 9}},
     {"#......", ".#.....", "..#....", "...#...", "....#..", ".....#.", "......#"}},
};

TEST_F(MaskFiguresTest, PolygonsFillByTheEvenOddRuleWithTheirOutline)
{
    for (const PolygonCase& c : kPolygonCases) {
        SCOPED_TRACE(c.name);
        CDIBPtr mask = Blank(7, 7);
        FillMaskPolygon(mask, c.points.data(), c.points.size(), 255);
        EXPECT_EQ(PictureOfMask(mask), c.picture);
        EXPECT_TRUE(MaskPaddingIsClear(mask));
    }
}

TEST_F(MaskFiguresTest, AFivePointedStarLeavesItsInnerPentagonOutsideButForTheOutline)
{
    CDIBPtr mask = Blank(101, 101);
    // Drawn in one stroke from point to point, the edges cross inside.
    const std::vector<POINT> star = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    FillMaskPolygon(mask, star.data(), star.size(), 255);
    const auto rows = PictureOfMask(mask);
    EXPECT_EQ(rows[55][50], '.');  // middle of the pentagon
    EXPECT_EQ(rows[45][50], '.');
    EXPECT_EQ(rows[20][50], '#');  // the top spike
    EXPECT_EQ(rows[40][10], '#');  // the left spike
    EXPECT_EQ(rows[35][50], '#');  // the crossing edge through the pentagon
}

TEST_F(MaskFiguresTest, ZeroValueErasesAndOtherImagesAreLeftAlone)
{
    CDIBPtr mask = Blank(7, 5);
    FillMaskRectangle(mask, RECT{0, 0, 7, 5}, 255);
    FillMaskEllipse(mask, RECT{1, 1, 6, 4}, 0);
    EXPECT_EQ(PictureOfMask(mask), (std::vector<std::string>{"#######", "##...##", "#.....#", "##...##", "#######"}));

    CDIBPtr colour = factory->GetDIB(4, 4, 24, 0, nullptr, nullptr, false, 0);
    for (LONG row = 0; row < 4; ++row)
        std::memset(colour->GetRow(row), 7, colour->GetStride());
    const POINT line[] = {{0, 0}, {3, 3}};
    FillMaskRectangle(colour, RECT{0, 0, 4, 4}, 255);
    FillMaskPolygon(colour, line, 2, 255);
    EXPECT_EQ(colour->GetRow(0)[0], 7);
    FillMaskRectangle(CDIBPtr(), RECT{0, 0, 4, 4}, 255);
}

}  // namespace

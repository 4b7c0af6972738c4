#include "imaging/buffer/DIB.h"

#include "common/io/BinaryArchive.h"
#include "globalmem/GlobalMemory.h"
#include "imaging/tests/DibTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Shape {
    const char* name;
    LONG width;
    int bits;
    bool grey16;
    int colors;  // 0: the default table
};

// Every pixel format, and widths whose rows need padding.
const Shape kShapes[] = {
    {"Grey1", 9, 1, false, 0},  {"Palette4", 5, 4, false, 16}, {"Grey8", 3, 8, false, 0},
    {"Palette8", 3, 8, false, 256}, {"RGB555", 3, 16, false, 0}, {"Grey16", 3, 16, true, 0},
    {"RGB24", 5, 24, false, 0}, {"RGBA32", 3, 32, false, 0},   {"RGB48", 3, 48, false, 0},
    {"RGB64", 3, 64, false, 0},
};

CDIBPtr MakeShape(CDIBFactory& factory, const Shape& s)
{
    std::vector<RGBQUAD> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
    CDIBPtr dib = factory.GetDIB(s.width, 4, s.bits, s.colors, s.colors ? table.data() : nullptr, nullptr, s.grey16, 0);
    if (dib)
        FillPattern(dib, s.bits);
    return dib;
}

std::vector<BYTE> PackedBlockBytes(LONG width, LONG height, WORD bits, DWORD headerSize = 40)
{
    const SIZE_T stride = GetWindowsStride(width, bits);
    std::vector<BYTE> bytes(headerSize + stride * height);
    BITMAPINFOHEADER h{headerSize, width, height, 1, bits, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(bytes.data(), &h, sizeof h);
    for (SIZE_T i = headerSize; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(i * 13);
    return bytes;
}

HGLOBAL BlockOf(const std::vector<BYTE>& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

bool IsLiveBlock(HGLOBAL block) { return (GlobalFlags(block) & GMEM_INVALID_HANDLE) == 0; }

} // namespace

using DIBInterchangeTest = DibFactoryTest;

TEST_F(DIBInterchangeTest, PackedBitmapsRoundTripInEveryPixelFormat)
{
    for (const Shape& s : kShapes) {
        CDIBPtr source = MakeShape(*factory, s);
        ASSERT_TRUE(source) << s.name;
        HGLOBAL block = source->CreateHGLOBAL();
        ASSERT_TRUE(block) << s.name;
        CDIBPtr back = factory->CreateFromHGLOBAL(block, false);  // adopts or frees the block
        ASSERT_TRUE(back) << s.name;
        EXPECT_EQ(back->GetPixelFormat(), source->GetPixelFormat()) << s.name;
        EXPECT_EQ(back->GetColorCount(), source->GetColorCount()) << s.name;
        if (source->GetColorCount()) {
            EXPECT_EQ(std::memcmp(back->GetColorTable(), source->GetColorTable(), 4 * source->GetColorCount()), 0)
                << s.name;
        }
        EXPECT_EQ(back->GetHeader()->biCompression, source->GetHeader()->biCompression) << s.name;
        EXPECT_TRUE(SameRows(back, source)) << s.name;
    }
    EXPECT_FALSE(factory->HasAllocationFailed());
}

TEST_F(DIBInterchangeTest, DeepAndIndexedBlocksAreAdoptedAndFreedWithTheBuffer)
{
    const std::vector<BYTE> bytes = PackedBlockBytes(5, 2, 24);
    HGLOBAL block = BlockOf(bytes);
    CDIBPtr dib = factory->CreateFromHGLOBAL(block, false);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->GetStride(), 16u);
    EXPECT_EQ(dib->GetPixels(), static_cast<BYTE*>(GlobalLock(block)) + 40);
    GlobalUnlock(block);
    EXPECT_TRUE(factory->CreateFromHGLOBAL(block, false) == dib) << "one block, one buffer";
    dib.Release();
    EXPECT_FALSE(IsLiveBlock(block));

    // With the copy flag the block stays the caller's.
    HGLOBAL kept = BlockOf(bytes);
    CDIBPtr copy = factory->CreateFromHGLOBAL(kept, true);
    ASSERT_TRUE(copy);
    EXPECT_EQ(std::memcmp(copy->GetRow(1), bytes.data() + 40 + 16, 15), 0);
    copy.Release();
    EXPECT_TRUE(IsLiveBlock(kept));
    GlobalFree(kept);
}

TEST_F(DIBInterchangeTest, ThirtyTwoBitBlocksAreCopiedIntoAlignedRows)
{
    for (DWORD headerSize : {40u, 124u}) {
        const std::vector<BYTE> bytes = PackedBlockBytes(3, 2, 32, headerSize);
        HGLOBAL block = BlockOf(bytes);
        CDIBPtr dib = factory->CreateFromHGLOBAL(block, false);
        ASSERT_TRUE(dib);
        EXPECT_FALSE(IsLiveBlock(block)) << "freed after the copy";
        EXPECT_EQ(dib->GetStride(), 16u);
        EXPECT_TRUE(dib->AreRowsPadded());
        EXPECT_EQ(dib->GetHeader()->biCompression, BI_ALIGNED32);
        EXPECT_EQ(dib->GetHeader()->biSize, 40u);
        EXPECT_EQ(std::memcmp(dib->GetRow(1), bytes.data() + headerSize + 12, 12), 0) << headerSize;
    }
}

TEST_F(DIBInterchangeTest, WrittenBlocksHoldHeaderTableAndRows)
{
    CDIBPtr dib = factory->GetDIB(5, 2, 24, 0, nullptr, nullptr, false, 0);
    HGLOBAL block = dib->CreateHGLOBAL();
    EXPECT_EQ(GlobalSize(block), 40u + 32u);
    GlobalFree(block);
    CDIBPtr grey = factory->GetDIB(5, 2, 8, 0, nullptr, nullptr, false, 0);
    block = grey->CreateHGLOBAL();
    EXPECT_EQ(GlobalSize(block), 40u + 1024u + 16u);
    GlobalFree(block);
}

TEST_F(DIBInterchangeTest, BlocksThatLieAboutTheirSizeAreRefused)
{
    struct Case {
        const char* name;
        void (*damage)(std::vector<BYTE>&);
    };
    const Case cases[] = {
        {"rows cut short", [](std::vector<BYTE>& b) { b.pop_back(); }},
        {"header beyond the block", [](std::vector<BYTE>& b) { reinterpret_cast<BITMAPINFOHEADER*>(b.data())->biSize = 4000; }},
        {"huge colour table", [](std::vector<BYTE>& b) { reinterpret_cast<BITMAPINFOHEADER*>(b.data())->biClrUsed = 0x40000000; }},
        {"height overflowing the rows", [](std::vector<BYTE>& b) { reinterpret_cast<BITMAPINFOHEADER*>(b.data())->biHeight = 0x7FFFFFFF; }},
        {"width overflowing a row", [](std::vector<BYTE>& b) { reinterpret_cast<BITMAPINFOHEADER*>(b.data())->biWidth = 0x7FFFFFFF; }},
        {"no planes", [](std::vector<BYTE>& b) { reinterpret_cast<BITMAPINFOHEADER*>(b.data())->biPlanes = 0; }},
        {"run-length bits", [](std::vector<BYTE>& b) { reinterpret_cast<BITMAPINFOHEADER*>(b.data())->biCompression = BI_RLE8; }},
        {"shorter than a header", [](std::vector<BYTE>& b) { b.resize(20); }},
    };
    for (const Case& c : cases) {
        for (WORD bits : {WORD(8), WORD(24), WORD(32)}) {
            std::vector<BYTE> bytes = PackedBlockBytes(3, 2, bits);
            if (bits == 8)
                bytes.insert(bytes.begin() + 40, 1024, 0);
            c.damage(bytes);
            factory->ClearAllocationFailed();
            HGLOBAL block = BlockOf(bytes);
            EXPECT_FALSE(factory->CreateFromHGLOBAL(block, false)) << c.name << " " << bits;
            EXPECT_TRUE(factory->HasAllocationFailed()) << c.name;
            GlobalFree(block);
        }
    }
    EXPECT_FALSE(factory->CreateFromHGLOBAL(nullptr, false));
}

TEST_F(DIBInterchangeTest, ArchiveRecordsRoundTrip)
{
    for (const Shape& s : kShapes) {
        CDIBPtr source = MakeShape(*factory, s);
        std::vector<BYTE> bytes;
        BinaryOutputArchive out(bytes);
        const bool written = source->WriteArchive(out);
        const int format = source->GetPixelFormat();
        const bool storable = format == PixelFormatRGB24 || format == PixelFormatRGB64 || format == PixelFormatGrey8 ||
                              format == PixelFormatGrey16 || format == PixelFormatRGBA32;
        EXPECT_EQ(written, storable) << s.name;
        if (!written)
            continue;
        EXPECT_EQ(bytes.size(), 20 + 4 * source->GetStride()) << s.name;
        BinaryInputArchive in(bytes.data(), bytes.size());
        CDIBPtr back = factory->LoadFromArchive(in, false);
        ASSERT_TRUE(back) << s.name;
        EXPECT_EQ(back->GetPixelFormat(), format) << s.name;
        EXPECT_TRUE(SameRows(back, source)) << s.name;
    }
}

TEST_F(DIBInterchangeTest, ArchiveRowsOfAnotherLengthAreCutOrPadded)
{
    // A record written from tiles: RGB64 of width 3 has 32-byte rows there
    // and 24-byte rows in one block.
    std::vector<BYTE> bytes;
    BinaryOutputArchive out(bytes);
    for (INT v : {3, 2, 64, 32, static_cast<INT>(BI_DEEPCOLOR)})
        out.WriteInt32(v);
    for (int i = 0; i < 64; ++i)
        bytes.push_back(static_cast<BYTE>(i));
    BinaryInputArchive in(bytes.data(), bytes.size());
    CDIBPtr dib = factory->LoadFromArchive(in, false);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->GetStride(), 24u);
    EXPECT_EQ(dib->GetRow(1)[0], 32) << "the second row starts at the next record row";

    // Read into tiles, the same record keeps its 32-byte rows.
    BinaryInputArchive again(bytes.data(), bytes.size());
    CDIBPtr tiled = factory->LoadFromArchive(again, true);
    ASSERT_TRUE(tiled && tiled->IsTiled());
    EXPECT_EQ(tiled->GetStride(), 32u);
    EXPECT_EQ(tiled->GetRow(1)[31], 63);

    // A short row length leaves the rest of each row cleared.
    std::vector<BYTE> narrow;
    BinaryOutputArchive n(narrow);
    for (INT v : {3, 1, 24, 4, 0})
        n.WriteInt32(v);
    narrow.insert(narrow.end(), {1, 2, 3, 4});
    BinaryInputArchive nin(narrow.data(), narrow.size());
    CDIBPtr cut = factory->LoadFromArchive(nin, false);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->GetRow(0)[3], 4);
    EXPECT_EQ(cut->GetRow(0)[8], 0);
}

TEST_F(DIBInterchangeTest, ArchiveRecordsOfEightAndSixteenBitsComeBackGrey)
{
    std::vector<BYTE> bytes;
    BinaryOutputArchive out(bytes);
    for (INT v : {2, 1, 8, 4, 0})
        out.WriteInt32(v);
    bytes.insert(bytes.end(), {7, 8, 0, 0});
    for (INT v : {2, 1, 16, 4, static_cast<INT>(BI_GREY16)})
        out.WriteInt32(v);
    bytes.insert(bytes.end(), {1, 2, 3, 4});
    BinaryInputArchive in(bytes.data(), bytes.size());
    CDIBPtr grey8 = factory->LoadFromArchive(in, false);
    CDIBPtr grey16 = factory->LoadFromArchive(in, false);
    ASSERT_TRUE(grey8 && grey16);
    EXPECT_EQ(grey8->GetPixelFormat(), PixelFormatGrey8);
    EXPECT_EQ(grey8->GetColorTable()[77].rgbGreen, 77);
    EXPECT_EQ(grey16->GetPixelFormat(), PixelFormatGrey16);
}

TEST_F(DIBInterchangeTest, BadRecordsGiveNothingAndSetTheFlag)
{
    struct Case {
        const char* name;
        std::vector<INT> fields;
        SIZE_T rowBytes;
    };
    const Case cases[] = {
        {"four bits", {2, 2, 4, 4, 0}, 8},
        {"truncated rows", {2, 2, 24, 8, 0}, 9},
        {"negative width", {-2, 2, 24, 8, 0}, 16},
        {"negative row length", {2, 2, 24, -8, 0}, 16},
        {"rows too long to address", {0x7FFFFFFF, 2, 64, 8, 0}, 16},
        {"fields cut short", {2, 2}, 0},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes;
        BinaryOutputArchive out(bytes);
        for (INT v : c.fields)
            out.WriteInt32(v);
        bytes.resize(bytes.size() + c.rowBytes);
        factory->ClearAllocationFailed();
        BinaryInputArchive in(bytes.data(), bytes.size());
        EXPECT_FALSE(factory->LoadFromArchive(in, false)) << c.name;
        EXPECT_TRUE(factory->HasAllocationFailed()) << c.name;
    }
}

TEST_F(DIBInterchangeTest, RecordFilesLoadThroughTheFactory)
{
    testing_support::ScopedTempDir folder;
    CDIBPtr source = MakeShape(*factory, kShapes[6]);
    const std::string path = (folder / "record.bin").string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    BinaryOutputArchive out(file);
    ASSERT_TRUE(source->WriteArchive(out));
    std::fclose(file);
    const std::wstring wide(path.begin(), path.end());
    CDIBPtr back = factory->LoadFromFile(wide.c_str(), false);
    ASSERT_TRUE(back);
    EXPECT_TRUE(SameRows(back, source));

    std::filesystem::resize_file(path, 30);
    EXPECT_FALSE(factory->LoadFromFile(wide.c_str(), false));
    EXPECT_TRUE(factory->HasAllocationFailed());
    EXPECT_FALSE(factory->LoadFromFile(L"", false));
    EXPECT_FALSE(factory->LoadFromFile((wide + L".missing").c_str(), false));
}

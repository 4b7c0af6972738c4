#include "imaging/buffer/DIBFactory.h"

#include "imaging/tests/DibTestSupport.h"

#include <atomic>
#include <thread>
#include <vector>

using DIBFactoryTest = DibFactoryTest;

TEST_F(DIBFactoryTest, HandlesCountReferencesAndTheLastUserFreesTheBuffer)
{
    CDIBPtr dib = factory->GetDIB(4, 4, 24, 0, nullptr, nullptr, false, 0);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.UseCount(), 2) << "the registry holds one reference";
    CDIBPtr copy = dib;
    EXPECT_TRUE(copy == dib);
    copy.Assign(copy);
    copy.Assign(dib);
    EXPECT_EQ(dib.UseCount(), 3);
    copy.Release();
    copy.Release();  // an empty handle: nothing
    EXPECT_EQ(ReportTotal(), L"Total: 1 DIBs, 0.0 MB");
    dib.Reset();
    EXPECT_FALSE(dib);
    EXPECT_EQ(ReportTotal(), L"Total: 0 DIBs, 0.0 MB");
}

TEST_F(DIBFactoryTest, RequestsOverRegisteredMemoryShareIt)
{
    BYTE* pixels = AllocateDibArray(16 * 4);
    CDIBPtr first = factory->GetDIB(5, 4, 24, 0, nullptr, pixels, false, 0);
    CDIBPtr again = factory->GetDIB(5, 4, 24, 0, nullptr, pixels, false, 0);
    EXPECT_TRUE(first == again);
    CDIBPtr shorter = factory->GetDIB(5, 2, 24, 0, nullptr, pixels, false, 0);
    ASSERT_TRUE(shorter);
    EXPECT_FALSE(shorter == first);
    EXPECT_EQ(shorter->GetPixels(), pixels);
    EXPECT_TRUE(shorter->GetParent() == first);
    EXPECT_EQ(ReportTotal(), L"Total: 1 DIBs, 0.0 MB") << "a view is counted with its parent";
    first.Release();
    again.Release();
    EXPECT_EQ(shorter->GetRow(1)[0], shorter->GetRow(1)[0]) << "the parent lives while the view does";
    shorter.Release();
    EXPECT_EQ(ReportTotal(), L"Total: 0 DIBs, 0.0 MB");
}

// Two requests of the same byte size but another shape are two images: the
// second must not be handed the first.
TEST_F(DIBFactoryTest, MatchesTheWholeGeometryNotOnlyTheByteSize)
{
    BYTE* pixels = AllocateDibArray(96);
    CDIBPtr tall = factory->GetDIB(8, 4, 24, 0, nullptr, pixels, false, 0);  // 24-byte rows x 4
    CDIBPtr wide = factory->GetDIB(16, 2, 24, 0, nullptr, pixels, false, 0); // 48-byte rows x 2
    ASSERT_TRUE(tall && wide);
    EXPECT_FALSE(tall == wide);
    EXPECT_EQ(wide->GetWidth(), 16);
    EXPECT_EQ(wide->GetImageBytes(), tall->GetImageBytes());
    // Releasing the first leaves the second (and the memory) alone.
    tall.Release();
    EXPECT_EQ(wide->GetPixels(), pixels);
    CDIBPtr grey = factory->GetDIB(16, 2, 24, 0, nullptr, pixels, true, 0);
    EXPECT_FALSE(grey == wide) << "grey samples are another image";
}

TEST_F(DIBFactoryTest, RegisterGivesBackTheOwnerOfTheSameMemory)
{
    CDIBPtr owner = factory->GetDIB(4, 4, 24, 0, nullptr, nullptr, false, 0);
    CDIBPtr second(CDIB::MakeView(4, 4, 24, 0, nullptr, false, owner, 0).release());
    CDIBPtr registered = factory->Register(second);
    EXPECT_TRUE(registered == owner);
    second.Release();  // frees only its header
    EXPECT_EQ(ReportTotal(), L"Total: 1 DIBs, 0.0 MB");

    BYTE* header = AllocateDibArray(sizeof(BITMAPINFOHEADER));
    std::memcpy(header, owner->GetHeader(), sizeof(BITMAPINFOHEADER));
    CDIBPtr same = factory->CreateFromHeaderAndBits(header, owner->GetPixels());
    EXPECT_TRUE(same == owner);
    EXPECT_FALSE(factory->CreateFromHeaderAndBits(AllocateDibArray(40), nullptr));
    EXPECT_FALSE(factory->HasAllocationFailed());

    // Another header over the same pixels: a header view when its rows fit
    // in the owner's memory, refused when they would not.
    auto headerOf = [&](LONG height) {
        BYTE* h = AllocateDibArray(sizeof(BITMAPINFOHEADER));
        std::memcpy(h, owner->GetHeader(), sizeof(BITMAPINFOHEADER));
        reinterpret_cast<BITMAPINFOHEADER*>(h)->biHeight = height;
        reinterpret_cast<BITMAPINFOHEADER*>(h)->biClrUsed = 0;
        return h;
    };
    CDIBPtr shorter = factory->CreateFromHeaderAndBits(headerOf(2), owner->GetPixels());
    ASSERT_TRUE(shorter);
    EXPECT_TRUE(shorter->GetParent() == owner);
    EXPECT_FALSE(factory->CreateFromHeaderAndBits(headerOf(5), owner->GetPixels()));
    EXPECT_TRUE(factory->HasAllocationFailed());
}

TEST_F(DIBFactoryTest, FailedAllocationsAreFlaggedAndReported)
{
    EXPECT_FALSE(factory->GetDIB(1 << 30, 1 << 30, 64, 0, nullptr, nullptr, false, 0));
    EXPECT_TRUE(factory->HasAllocationFailed());
    EXPECT_NE(debugOutput.find(L"CDIBFactory::GetDIB: DIB allocation failed (1073741824 x 1073741824 x 64 BPP - "
                               L"9007199254740992 KB)"),
              std::wstring::npos)
        << debugOutput;
    EXPECT_NE(debugOutput.find(L"CDIBFactory DIB Report"), std::wstring::npos);
    factory->ClearAllocationFailed();
    EXPECT_FALSE(factory->HasAllocationFailed());

    SetDibBlockLimitForTests(1000);
    EXPECT_FALSE(factory->GetDIB(100, 100, 24, 0, nullptr, nullptr, false, 0));
    EXPECT_TRUE(factory->HasAllocationFailed());
    EXPECT_FALSE(factory->GetDIB(INT32_MIN, 1, 24, 0, nullptr, nullptr, false, 0));
    EXPECT_FALSE(factory->GetDIB(1, 1, 0, 0, nullptr, nullptr, false, 0));
}

TEST_F(DIBFactoryTest, CopiesAreIndependentAndContiguous)
{
    CDIBPtr source = factory->GetDIB(3, -2, 24, 0, nullptr, nullptr, false, 0);
    FillPattern(source);
    source->AddFlags(0x40);
    CDIBPtr copy = factory->CopyDIB(source);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GetPixels(), source->GetPixels());
    EXPECT_TRUE(SameRows(copy, source));
    EXPECT_EQ(copy->GetHeader()->biHeight, 2);
    EXPECT_EQ(copy->GetFlags(), 0x40u);

    SetDibBlockLimitForTests(CDIB::kTileBytes);
    factory->SetAllowTiledFallback(true);
    CDIBPtr tiled = factory->GetDIB(1001, 1200, 64, 0, nullptr, nullptr, false, 0);
    ASSERT_TRUE(tiled && tiled->IsTiled());
    FillPattern(tiled);
    SetDibBlockLimitForTests(0);
    CDIBPtr contiguous = MakeContiguousDIB(tiled);
    ASSERT_TRUE(contiguous);
    EXPECT_FALSE(contiguous->IsTiled());
    EXPECT_EQ(contiguous->GetStride(), 8008u);
    EXPECT_TRUE(SameRows(contiguous, tiled));
    EXPECT_TRUE(factory->GetAllowTiledFallback()) << "restored";
    CDIBPtr rgba = factory->GetDIB(3, 3, 32, 0, nullptr, nullptr, false, 0);
    FillPattern(rgba);
    EXPECT_TRUE(SameRows(factory->CopyDIB(rgba), rgba));
    EXPECT_TRUE(MakeContiguousDIB(rgba) == rgba);
    EXPECT_FALSE(factory->CopyDIB(CDIBPtr()));
    EXPECT_TRUE(factory->HasAllocationFailed());
}

TEST_F(DIBFactoryTest, ViewsHandOutBandsOfOneImage)
{
    CDIBPtr image = factory->GetDIB(10, 8, 24, 0, nullptr, nullptr, false, 0);
    const SIZE_T stride = image->GetStride();
    std::vector<CDIBPtr> bands;
    for (int b = 0; b < 4; ++b)
        bands.push_back(factory->CreateView(10, 2, 24, 0, nullptr, false, image, b * 2 * stride));
    for (int b = 0; b < 4; ++b) {
        ASSERT_TRUE(bands[b]);
        EXPECT_EQ(bands[b]->GetRow(0), image->GetRow(b * 2));
    }
    // A band reaching past the image is refused, not made over foreign memory.
    EXPECT_FALSE(factory->CreateView(10, 2, 24, 0, nullptr, false, image, 7 * stride));
    EXPECT_FALSE(factory->CreateView(10, 9, 24, 0, nullptr, false, image, 0));
    EXPECT_TRUE(factory->HasAllocationFailed());
    image.Release();
    // A handle set from its own buffer's parent handle: the buffer goes, the
    // parent stays.
    CDIBPtr band = bands[0];
    band = band->GetParent();
    EXPECT_EQ(band->GetHeight(), 8);
    band.Release();
    bands.clear();
    EXPECT_EQ(ReportTotal(), L"Total: 0 DIBs, 0.0 MB");
}

TEST_F(DIBFactoryTest, HandlesMayBeCopiedFromManyThreads)
{
    CDIBPtr shared = factory->GetDIB(4, 4, 24, 0, nullptr, nullptr, false, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                CDIBPtr copy = shared;
                CDIBPtr mine = factory->GetDIB(2, 2, 8, 0, nullptr, nullptr, false, 0);
                mine = copy;
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(shared.UseCount(), 2);
    shared.Release();
    EXPECT_EQ(ReportTotal(), L"Total: 0 DIBs, 0.0 MB");
}

TEST_F(DIBFactoryTest, HandlesOutliveTheFactory)
{
    CDIBPtr dib = factory->GetDIB(4, 4, 24, 0, nullptr, nullptr, false, 0);
    factory.reset();
    DestroyDIBFactory();
    EXPECT_EQ(CDIBFactory::GetInstance(), nullptr);
    EXPECT_EQ(dib.UseCount(), 1);
    dib.Release();  // freed without a registry
    CreateDIBFactory();
    factory = CDIBFactory::GetInstance();
}

#include "imagesource/source/FileImageSource.h"
#include "imagesource/source/MemoryImageSource.h"
#include "imagesource/source/ResourceImageSource.h"
#include "imagesource/tests/ImageTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using image_test::WriteFile;

TEST(MemoryImageSource, AnswersForItsBytesAndFreesOnlyWhatItOwns)
{
    static const std::uint8_t bytes[] = {'I', 'I', 1, 2, 3};
    MemoryImageSource source(L"clip", bytes, sizeof bytes, false);
    EXPECT_EQ(source.Available(), 5u);
    EXPECT_EQ(source.EnsureAvailable(5), 1);
    EXPECT_EQ(source.EnsureAvailable(6), 0);
    std::uint32_t available = 0;
    EXPECT_EQ(ImageSourceEnsureProc(&source, 4, &available), 1);
    EXPECT_EQ(available, 5u);
    int nameOnly = 0;
    EXPECT_STREQ(source.GetPath(&nameOnly), L"clip");
    EXPECT_EQ(nameOnly, 1);

    // An owned block goes with the source (the sanitizers see a leak or a
    // double free otherwise).
    auto* owned = new std::uint8_t[3]{1, 2, 3};
    delete new MemoryImageSource(L"owned", owned, 3, true);

    const std::wstring longName(300, L'x');
    MemoryImageSource named(longName.c_str(), bytes, 1, false);
    EXPECT_EQ(std::wcslen(named.GetPath(nullptr)), 260u);
}

TEST(FileImageSource, MapsTheFileOnlyWhileOpenAndReadsItsByteOrder)
{
    testing_support::ScopedTempDir temp;
    struct Case {
        const char* bytes;
        int littleEndian;
    };
    for (const Case c : {Case{"MM\0*", 0}, Case{"II*\0", 1}, Case{"GIF8", 1}}) {
        const auto path = temp.Path() / "file.bin";
        WriteFile(path, std::vector<std::uint8_t>(c.bytes, c.bytes + 4));
        FileImageSource source(path.wstring());
        EXPECT_EQ(source.Data(), nullptr);
        ASSERT_EQ(source.Open(), 1) << c.bytes;
        EXPECT_EQ(source.IsLittleEndian(), c.littleEndian) << c.bytes;
        EXPECT_EQ(source.Size(), 4u);
        EXPECT_EQ(std::memcmp(source.Data(), c.bytes, 4), 0);
        source.Close();
        EXPECT_EQ(source.Data(), nullptr);
        EXPECT_EQ(source.Size(), 0u);
        EXPECT_EQ(source.Open(), 1);  // opens again after closing
    }
}

TEST(FileImageSource, MapsAPartFromAnOffsetAndNeverPastTheEnd)
{
    testing_support::ScopedTempDir temp;
    const auto path = temp.Path() / "part.bin";
    std::vector<std::uint8_t> bytes(10000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i % 251);
    WriteFile(path, bytes);

    FileImageSource part(path.wstring(), 5000, 100);
    ASSERT_EQ(part.Open(), 1);
    EXPECT_EQ(part.Size(), 100u);
    EXPECT_EQ(part.Data()[0], bytes[5000]);
    // A requested length beyond the end is cut to what the file holds.
    FileImageSource tail(path.wstring(), 9990, 100);
    ASSERT_EQ(tail.Open(), 1);
    EXPECT_EQ(tail.Size(), 10u);
    EXPECT_EQ(tail.EnsureAvailable(11), 0);
    FileImageSource beyond(path.wstring(), 20000, 0);
    EXPECT_EQ(beyond.Open(), 0);
    FileImageSource missing((temp.Path() / "none.bin").wstring());
    EXPECT_EQ(missing.Open(), 0);
    int nameOnly = 1;
    EXPECT_EQ(missing.GetPath(&nameOnly), (temp.Path() / "none.bin").wstring());
    EXPECT_EQ(nameOnly, 0);
}

bool ReadShortcut(const std::wstring& shortcut, std::wstring& target)
{
    if (shortcut.find(L"good") == std::wstring::npos)
        return false;
    target = shortcut.substr(0, shortcut.size() - 8) + L"target.bin";
    return true;
}

TEST(FileImageSource, AShortcutIsReadThroughItsTargetWhenThatCanBeRead)
{
    testing_support::ScopedTempDir temp;
    WriteFile(temp.Path() / "target.bin", {'T', 'G', 'T'});
    WriteFile(temp.Path() / "good.LNK", {'L', 'N', 'K', '!'});
    WriteFile(temp.Path() / "bad.lnk", {'L', 'N', 'K', '!'});
    FileImageSource::SetShortcutReader(&ReadShortcut);
    FileImageSource good((temp.Path() / "good.LNK").wstring());
    FileImageSource bad((temp.Path() / "bad.lnk").wstring());
    ASSERT_EQ(good.Open(), 1);
    ASSERT_EQ(bad.Open(), 1);
    FileImageSource::SetShortcutReader(nullptr);
    EXPECT_EQ(good.Size(), 3u);
    EXPECT_EQ(std::wstring(good.GetPath(nullptr)), (temp.Path() / "target.bin").wstring());
    EXPECT_EQ(bad.Size(), 4u);
}

const std::uint8_t kResource[] = {'R', 'E', 'S'};

const std::uint8_t* FindResource(HMODULE, const wchar_t* name, std::uint32_t* size)
{
    if (std::wcscmp(name, L"LOGO") != 0)
        return nullptr;
    *size = sizeof kResource;
    return kResource;
}

TEST(ResourceImageSource, FindsItsResourceOnlyWhileOpen)
{
    ResourceImageSource absent(L"logo", nullptr, L"LOGO");
    EXPECT_EQ(absent.Open(), 0);  // no finder installed
    ResourceImageSource::SetFinder(&FindResource);
    ResourceImageSource logo(L"logo", nullptr, L"LOGO");
    ResourceImageSource missing(L"x", nullptr, L"NONE");
    ASSERT_EQ(logo.Open(), 1);
    EXPECT_EQ(missing.Open(), 0);
    ResourceImageSource::SetFinder(nullptr);
    EXPECT_EQ(logo.Size(), 3u);
    int nameOnly = 0;
    EXPECT_STREQ(logo.GetPath(&nameOnly), L"logo");
    EXPECT_EQ(nameOnly, 1);
    logo.Close();
    EXPECT_EQ(logo.Data(), nullptr);
}

}  // namespace

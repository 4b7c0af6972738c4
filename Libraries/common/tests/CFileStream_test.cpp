#include "common/io/CFileStream.h"

#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class CFileStreamTest : public ::testing::Test {
protected:
    std::wstring PathOf(const std::string& name) const { return (m_dir / name).wstring(); }

    void WriteFile(const std::string& name, const std::string& content) const
    {
        std::ofstream(m_dir / name, std::ios::binary) << content;
    }

    std::string ReadFile(const std::string& name) const
    {
        std::ifstream in(m_dir / name, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    testing_support::ScopedTempDir m_dir;
};

TEST_F(CFileStreamTest, ReadModeNeedsAnExistingFile)
{
    CFileStream stream;
    EXPECT_EQ(stream.Open(PathOf("missing.txt").c_str(), CFileStream::ModeRead), 0);
    EXPECT_FALSE(stream.IsOpen());
    // A failed open keeps the new path and mode.
    EXPECT_EQ(std::wstring(stream.GetPath().GetText()), PathOf("missing.txt"));
    EXPECT_EQ(stream.GetMode(), CFileStream::ModeRead);
}

TEST_F(CFileStreamTest, ReadsSequentially)
{
    WriteFile("list.txt", "0123456789");
    CFileStream stream;
    ASSERT_EQ(stream.Open(PathOf("list.txt").c_str(), CFileStream::ModeRead), 1);
    EXPECT_EQ(stream.GetSize(), 10u);
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, 0), 0u);  // size 0: nothing read
    EXPECT_EQ(stream.Read(nullptr, 4), 0u);
    EXPECT_EQ(stream.Read(buffer, 6), 6u);
    EXPECT_EQ(std::string(buffer, 6), "012345");
    EXPECT_EQ(stream.Read(buffer, 8), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(stream.GetBytesRead(), 4u);
    EXPECT_EQ(stream.Read(buffer, 8), 0u);
    EXPECT_EQ(stream.Write("x", 1), 0u);  // against the mode
    EXPECT_EQ(ReadFile("list.txt"), "0123456789");
}

TEST_F(CFileStreamTest, WriteModeEmptiesAnExistingFile)
{
    WriteFile("out.txt", "old content that is long");
    CFileStream stream;
    ASSERT_EQ(stream.Open(PathOf("out.txt").c_str(), CFileStream::ModeWrite), 1);
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_EQ(stream.Write("new", 3), 3u);
    EXPECT_EQ(stream.GetBytesWritten(), 3u);
    char buffer[4];
    EXPECT_EQ(stream.Read(buffer, 4), 0u);  // against the mode
    EXPECT_EQ(stream.Close(), 1);
    EXPECT_EQ(ReadFile("out.txt"), "new");
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_EQ(stream.Write("x", 1), 0u);  // closed
    EXPECT_EQ(stream.GetPath().GetLength(), 0u);
}

TEST_F(CFileStreamTest, AppendModeCreatesOrExtends)
{
    CFileStream stream;
    ASSERT_EQ(stream.Open(PathOf("new.txt").c_str(), CFileStream::ModeAppend), 1);
    EXPECT_EQ(stream.Write("a", 1), 1u);
    stream.Close();
    EXPECT_EQ(ReadFile("new.txt"), "a");

    WriteFile("old.txt", "old|");
    ASSERT_EQ(stream.Open(PathOf("old.txt").c_str(), CFileStream::ModeAppend), 1);
    EXPECT_EQ(stream.Write("first|", 6), 6u);
    EXPECT_EQ(stream.Write("second", 6), 6u);
    stream.Close();
    EXPECT_EQ(ReadFile("old.txt"), "old|first|second");
}

TEST_F(CFileStreamTest, WritersShareWithNobodyAndReadersWithReaders)
{
    WriteFile("shared.txt", "data");
    CFileStream reader;
    CFileStream secondReader;
    CFileStream writer;
    ASSERT_EQ(reader.Open(PathOf("shared.txt").c_str(), CFileStream::ModeRead), 1);
    EXPECT_EQ(secondReader.Open(PathOf("shared.txt").c_str(), CFileStream::ModeRead), 1);
    EXPECT_EQ(writer.Open(PathOf("shared.txt").c_str(), CFileStream::ModeWrite), 0);
    EXPECT_EQ(ReadFile("shared.txt"), "data");  // the refused writer emptied nothing
    reader.Close();
    secondReader.Close();
    ASSERT_EQ(writer.Open(PathOf("shared.txt").c_str(), CFileStream::ModeAppend), 1);
    EXPECT_EQ(reader.Open(PathOf("shared.txt").c_str(), CFileStream::ModeRead), 0);
}

TEST_F(CFileStreamTest, ReopeningClosesTheFirstFile)
{
    WriteFile("a.txt", "A");
    WriteFile("b.txt", "B");
    CFileStream stream;
    ASSERT_EQ(stream.Open(PathOf("a.txt").c_str(), CFileStream::ModeAppend), 1);
    ASSERT_EQ(stream.Open(PathOf("b.txt").c_str(), CFileStream::ModeRead), 1);
    CFileStream other;
    EXPECT_EQ(other.Open(PathOf("a.txt").c_str(), CFileStream::ModeWrite), 1);
    EXPECT_EQ(stream.Open(m_dir.Path().wstring().c_str(), CFileStream::ModeRead), 0);  // a folder
    EXPECT_EQ(stream.Open(PathOf("a.txt").c_str(), 7), 0);  // no such mode
}

}  // namespace

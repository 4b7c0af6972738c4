// Lossless JPEG transforms through the module's export, checked against
// jpegtran and against the decoder.
#include "CodecTestSupport.h"
#include "TestFiles.h"

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>

using namespace codec_test;

namespace {

using TransformFn = std::int32_t (*)(const wchar_t*, const wchar_t*, std::int32_t, PI_ProgressCallback, void*, char*);
using AnsiTransformFn = std::int32_t (*)(const char*, const char*, std::int32_t, PI_ProgressCallback, void*, char*);

class JpegTransform : public CodecTest {
protected:
    void SetUp() override
    {
        CodecTest::SetUp();
        module_ = dlopen(testing_support::BuiltModulePath("IDE_ZvkStd").c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(module_, nullptr);
        transform_ = reinterpret_cast<TransformFn>(dlsym(module_, "JPEGTransW"));
        ansiTransform_ = reinterpret_cast<AnsiTransformFn>(dlsym(module_, "JPEGTrans"));
        ASSERT_NE(transform_, nullptr);
        ASSERT_NE(ansiTransform_, nullptr);
    }

    void TearDown() override
    {
        if (module_)
            dlclose(module_);
        CodecTest::TearDown();
    }

    static void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }

    static LONG Width(const Decoded& d) { return reinterpret_cast<const BITMAPINFOHEADER*>(d.dib.data())->biWidth; }

    testing_support::ScopedTempDir folder_;
    void* module_ = nullptr;
    TransformFn transform_ = nullptr;
    AnsiTransformFn ansiTransform_ = nullptr;
};

}  // namespace

TEST_F(JpegTransform, EveryTransformMatchesJpegtranByteForByte)
{
    if (std::system("command -v jpegtran >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "jpegtran (libjpeg-turbo-progs) is not installed";
    JpegFile file;
    file.width = 64;
    file.height = 48;
    file.profile = true;
    WriteBytes(folder_ / "in.jpg", MakeJpeg(file));
    const char* options[8] = {"", "-flip horizontal", "-flip vertical", "-transpose", "-transverse",
                              "-rotate 90", "-rotate 180", "-rotate 270"};
    for (int code = 0; code < 8; ++code) {
        const std::filesystem::path ours = folder_ / ("ours" + std::to_string(code) + ".jpg");
        const std::filesystem::path theirs = folder_ / ("theirs" + std::to_string(code) + ".jpg");
        char error[256] = {};
        ASSERT_NE(transform_((folder_ / "in.jpg").wstring().c_str(), ours.wstring().c_str(), code, nullptr, nullptr,
                             error),
                  0)
            << error;
        const std::string command = "jpegtran -copy all " + std::string(options[code]) + " -outfile '" +
                                    theirs.string() + "' '" + (folder_ / "in.jpg").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(ReadFileBytes(ours), ReadFileBytes(theirs)) << options[code];
    }
}

TEST_F(JpegTransform, ExifOrientationIsComposedAndReset)
{
    JpegFile file;
    file.width = 32;
    file.height = 16;
    file.orientation = 6;
    WriteBytes(folder_ / "turned.jpg", MakeJpeg(file));
    char error[256] = {};
    // Upright is 16 wide; a further turn of 270 degrees brings back the
    // stored 32 x 16.
    struct Case {
        int transform;
        LONG width;
    };
    for (const Case c : {Case{0, 16}, Case{7, 32}, Case{6, 16}}) {
        const std::filesystem::path out = folder_ / "out.jpg";
        ASSERT_NE(transform_((folder_ / "turned.jpg").wstring().c_str(), out.wstring().c_str(), c.transform, nullptr,
                             nullptr, error),
                  0);
        // The result carries orientation 1, so the decoder does not turn it.
        const Decoded decoded = Decode(ReadFileBytes(out));
        ASSERT_EQ(decoded.result, 0);
        EXPECT_EQ(decoded.resultFlags & 8u, 0u) << c.transform;
        EXPECT_EQ(Width(decoded), c.width) << c.transform;
    }
    const Decoded upright = Decode(ReadFileBytes(folder_ / "turned.jpg"));
    ASSERT_NE(transform_((folder_ / "turned.jpg").wstring().c_str(), (folder_ / "out.jpg").wstring().c_str(), 0,
                         nullptr, nullptr, error),
              0);
    const Decoded transformed = Decode(ReadFileBytes(folder_ / "out.jpg"));
    EXPECT_EQ(transformed.dib, upright.dib);
}

TEST_F(JpegTransform, SameSourceAndTargetAndFailures)
{
    JpegFile file;
    file.width = 32;
    file.height = 16;
    const std::filesystem::path path = folder_ / "image.jpg";
    WriteBytes(path, MakeJpeg(file));
    char error[256] = {};
    ASSERT_NE(ansiTransform_(path.string().c_str(), path.string().c_str(), 5, nullptr, nullptr, error), 0) << error;
    EXPECT_EQ(Width(Decode(ReadFileBytes(path))), 16);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u);

    EXPECT_EQ(transform_((folder_ / "missing.jpg").wstring().c_str(), (folder_ / "x.jpg").wstring().c_str(), 5,
                         nullptr, nullptr, error),
              0);
    EXPECT_STREQ(error, "The input file could not be opened");
    EXPECT_EQ(transform_(path.wstring().c_str(), (folder_ / "no" / "x.jpg").wstring().c_str(), 5, nullptr, nullptr,
                         error),
              0);
    EXPECT_STRNE(error, "");
    WriteBytes(folder_ / "text.jpg", {'n', 'o', 't'});
    EXPECT_EQ(transform_((folder_ / "text.jpg").wstring().c_str(), (folder_ / "y.jpg").wstring().c_str(), 5, nullptr,
                         nullptr, error),
              0);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "y.jpg"));
}

#include "imagesource/tests/ImageTestSupport.h"

#include "imagesource/image/Image.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/buffer/PixelFormat.h"
#include "plugins/host/PlugInHostContext.h"
#include "testing/BuiltModules.h"

#include <tiffio.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace image_test {

std::wstring ModulePath(const char* name)
{
    return testing_support::BuiltModulePath(name).wstring();
}

std::vector<std::uint8_t> MakeDib(int width, int height, int bits)
{
    const int colours = bits <= 8 ? 1 << bits : 0;
    const int stride = ((width * bits + 31) / 32) * 4;
    std::vector<std::uint8_t> dib(sizeof(BITMAPINFOHEADER) + 4 * colours + static_cast<std::size_t>(stride) * height);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bits);
    header.biClrUsed = static_cast<DWORD>(colours);
    std::memcpy(dib.data(), &header, sizeof header);
    std::uint8_t* palette = dib.data() + sizeof header;
    for (int i = 0; i < colours; ++i) {
        palette[4 * i] = static_cast<std::uint8_t>(i * 255 / (colours - 1));
        palette[4 * i + 1] = static_cast<std::uint8_t>(255 - i * 255 / (colours - 1));
        palette[4 * i + 2] = static_cast<std::uint8_t>(i * 37);
    }
    std::uint8_t* pixels = palette + 4 * colours;
    for (std::size_t i = 0; i < static_cast<std::size_t>(stride) * height; ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 7 % 251);
    return dib;
}

namespace {

void WriteTiffPage(TIFF* tiff, int width, int height, int samples = 3, int bitsPerSample = 8)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bitsPerSample);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * samples * bitsPerSample / 8);
    for (int y = 0; y < height; ++y) {
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<std::uint8_t>(y * 16 + i);
        TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0);
    }
    TIFFWriteDirectory(tiff);
}

std::vector<std::uint8_t> ReadBack(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::vector<std::uint8_t> MakeTiff(int pages)
{
    const std::string path = testing::TempDir() + "/image_pages.tif";
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        return {};
    for (int page = 0; page < pages; ++page)
        WriteTiffPage(tiff, 4 + page, 3);
    TIFFClose(tiff);
    return ReadBack(path);
}

std::vector<std::uint8_t> MakeGreyTiff(int width, int height, int bitsPerSample)
{
    const std::string path = testing::TempDir() + "/image_grey.tif";
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        return {};
    WriteTiffPage(tiff, width, height, 1, bitsPerSample);
    TIFFClose(tiff);
    return ReadBack(path);
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ImageTest::StartHost(const std::vector<const char*>& modules)
{
    std::vector<std::pair<const char*, const char*>> named;
    for (const char* name : modules)
        named.emplace_back(name, name);
    StartHostAs(named);
}

void ImageTest::StartHostAs(const std::vector<std::pair<const char*, const char*>>& modules)
{
    const std::filesystem::path folder = temp_.Path() / "PlugIns";
    std::filesystem::create_directory(folder);
    for (const auto& [built, installed] : modules)
        std::filesystem::copy_file(std::filesystem::path(ModulePath(built)), folder / (std::string(installed) + ".zpm"));
    manager_ = std::make_unique<PlugInManager>(folder.wstring());
    PlugInHostInfo info;
    info.companyName = L"Zvk Systems";
    info.applicationName = L"Pixory Keystone";
    manager_->Init(info);
    manager_->Scan(kFamilyAll);
    // Loaded as the program loads them at start-up: images without a file
    // are only offered to loaded decoders.
    Table<ID_PlugIn> decoders;
    manager_->CopyDecoderModules(decoders);
    for (int i = 0; i < decoders.GetCount(); ++i)
        ASSERT_EQ(decoders.GetAt(i)->Load(), PlugIn::kLoaded);
    // Guarded and quiet, as the program runs its modules.
    HostContext().initBlock.handleExceptions = 1;
    HostContext().initBlock.quiet = 1;
    HostContext().quarantine = nullptr;
    Image::SetPlugInManager(manager_.get());
    CreateDIBFactory();
    encoder_ = std::make_unique<IE_PlugIn>(ModulePath("IDE_ZvkStd"), true);
    ASSERT_EQ(encoder_->Load(), PlugIn::kLoaded);
}

void ImageTest::TearDown()
{
    Image::SetPlugInManager(nullptr);
    DestroyDIBFactory();
    encoder_.reset();
    manager_.reset();
}

std::vector<std::uint8_t> ImageTest::Encode(std::uint32_t formatCode, int width, int height)
{
    for (int bits : {24, 8, 1}) {
        std::vector<std::uint8_t> encoded = EncodeAt(formatCode, width, height, bits);
        if (!encoded.empty())
            return encoded;
    }
    return {};
}

std::vector<std::uint8_t> ImageTest::EncodeAt(std::uint32_t formatCode, int width, int height, int bits)
{
    const std::vector<std::uint8_t> dib = MakeDib(width, height, bits);
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    IEP_PageInfoW page{};
    page.header = header;
    page.pixels = dib.data() + sizeof(BITMAPINFOHEADER) + 4 * header->biClrUsed;
    page.pixelFormat = static_cast<std::uint32_t>(GetDIBPixelFormat(header));
    page.indexValue = -1;
    std::vector<std::uint8_t> out(dib.size() * 2 + 4096);
    std::uint32_t size = static_cast<std::uint32_t>(out.size());
    IEP_TargetInfoW target{};
    target.formatCode = formatCode;
    target.buffer = out.data();
    target.bufferSize = &size;
    if (encoder_->ImageEncodeToBuffer(target, nullptr, page, nullptr) != 0 || size > out.size())
        return {};
    out.resize(size);
    return out;
}

}  // namespace image_test

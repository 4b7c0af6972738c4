#include "CodecTestSupport.h"

#include <fstream>
#include <iterator>

namespace codec_test {

namespace {

int BitCountOf(std::uint32_t pixelFormat)
{
    switch (pixelFormat) {
    case PixelFormatRGB24: return 24;
    case PixelFormatRGBA32: return 32;
    default: return static_cast<int>(pixelFormat & 0x1F);
    }
}

}  // namespace

std::vector<std::uint8_t> MakeDib(int width, int height, std::uint32_t pixelFormat)
{
    const int bits = BitCountOf(pixelFormat);
    const int entries = bits <= 8 ? 1 << bits : 0;
    const SIZE_T stride = GetWindowsStride(width, bits);
    std::vector<std::uint8_t> dib(sizeof(BITMAPINFOHEADER) + entries * 4 + stride * height);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(bits);
    header->biClrUsed = static_cast<DWORD>(entries);
    auto* palette = reinterpret_cast<RGBQUAD*>(dib.data() + sizeof(BITMAPINFOHEADER));
    const bool grey = (pixelFormat & 0x40) != 0;
    for (int i = 0; i < entries; ++i) {
        const auto level = static_cast<BYTE>(i * 255 / (entries - 1));
        palette[i] = grey ? RGBQUAD{level, level, level, 0}
                          : RGBQUAD{static_cast<BYTE>(255 - level), static_cast<BYTE>(i * 37), level, 0};
    }
    std::uint8_t* bits0 = dib.data() + sizeof(BITMAPINFOHEADER) + entries * 4;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bits0 + (height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const int value = x * 31 + y * 17;
            switch (bits) {
            case 1: row[x / 8] |= static_cast<std::uint8_t>(((x + y) & 1) << (7 - x % 8)); break;
            case 4: row[x / 2] |= static_cast<std::uint8_t>(((value & 15) << (x % 2 ? 0 : 4))); break;
            case 8: row[x] = static_cast<std::uint8_t>(value); break;
            default:
                for (int c = 0; c < bits / 8; ++c)
                    row[x * (bits / 8) + c] = static_cast<std::uint8_t>(value + c * 80);
            }
        }
    }
    return dib;
}

std::uint32_t PixelAt(const std::uint8_t* dib, int x, int y, std::uint8_t* alpha)
{
    PackedDibLayout layout;
    if (!CheckPackedDib(dib, 1u << 30, &layout))
        return 0xFFFFFFFF;
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib);
    const int row = header->biHeight > 0 ? header->biHeight - 1 - y : y;
    const std::uint8_t* p = dib + layout.bitsOffset + row * layout.stride;
    const auto* palette = reinterpret_cast<const RGBQUAD*>(dib + layout.tableOffset);
    const int bits = header->biBitCount;
    if (alpha)
        *alpha = bits == 32 ? p[x * 4 + 3] : 255;
    if (bits <= 8) {
        const int index = bits == 8 ? p[x] : bits == 4 ? (p[x / 2] >> (x % 2 ? 0 : 4)) & 15 : (p[x / 8] >> (7 - x % 8)) & 1;
        const RGBQUAD& c = palette[index];
        return (c.rgbRed << 16) | (c.rgbGreen << 8) | c.rgbBlue;
    }
    const std::uint8_t* px = p + x * (bits / 8);
    return (px[2] << 16) | (px[1] << 8) | px[0];
}

IEP_PageInfoW PageOf(const std::vector<std::uint8_t>& dib, const char* text)
{
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    IEP_PageInfoW page{};
    page.header = header;
    page.pixels = dib.data() + sizeof(BITMAPINFOHEADER) + GetDIBPaletteSize(header) * 4;
    page.pixelFormat = static_cast<std::uint32_t>(GetDIBPixelFormat(header));
    page.indexValue = -1;
    page.pageProperties = text;
    return page;
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void CodecTest::SetUp()
{
    PlugInHostContext& host = HostContext();
    host.initBlock = PlugInInitBlock{};
    std::strcpy(host.initBlock.companyName, "Zvk Systems");
    std::strcpy(host.initBlock.applicationName, "Pixory Keystone");
    host.initBlock.handleExceptions = 1;
    host.initBlock.quiet = 1;
    decoder_ = std::make_unique<ID_PlugIn>(ModulePath());
    encoder_ = std::make_unique<IE_PlugIn>(ModulePath(), true);
    ASSERT_EQ(decoder_->Load(), PlugIn::kLoaded);
    ASSERT_EQ(encoder_->Load(), PlugIn::kLoaded);
}

void CodecTest::TearDown()
{
    encoder_.reset();
    decoder_.reset();
}

std::int32_t CodecTest::Encode(std::uint32_t formatCode, const std::vector<std::uint8_t>& dib, const void* block,
                               std::vector<std::uint8_t>& out)
{
    return EncodeRecord(formatCode, PageOf(dib), block, dib.size() * 2 + 4096, out);
}

std::int32_t CodecTest::EncodeRecord(std::uint32_t formatCode, const IEP_PageInfoW& page, const void* block,
                                     std::size_t capacity, std::vector<std::uint8_t>& out)
{
    out.assign(capacity, 0);
    std::uint32_t size = static_cast<std::uint32_t>(out.size());
    IEP_TargetInfoW target{};
    target.formatCode = formatCode;
    target.buffer = out.data();
    target.bufferSize = &size;
    const std::int32_t result = encoder_->ImageEncodeToBuffer(target, block, page, nullptr);
    out.resize(result == 0 ? size : 0);
    return result;
}

std::int32_t CodecTest::OpenBytes(const std::vector<std::uint8_t>& bytes, void** handle)
{
    const std::wstring name = L"memory";
    IDP_OpenInfo info{};
    info.sourceFlags = IDP_SOURCE_MEMORY;
    info.path = name.c_str();
    info.data = bytes.data();
    info.size = static_cast<std::uint32_t>(bytes.size());
    *handle = nullptr;
    return decoder_->OpenImage(info, handle);
}

Decoded CodecTest::Decode(const std::vector<std::uint8_t>& bytes, IDP_DecodeParams params)
{
    Decoded decoded;
    void* handle = nullptr;
    decoded.result = OpenBytes(bytes, &handle);
    if (decoded.result != 0)
        return decoded;
    IDP_DecodedPage page{};
    decoded.result = decoder_->PageDecode(handle, &params, &page);
    decoded.resultFlags = page.resultFlags;
    if (page.packedDib) {
        const auto* data = static_cast<const std::uint8_t*>(GlobalLock(page.packedDib));
        decoded.dib.assign(data, data + GlobalSize(page.packedDib));
        GlobalUnlock(page.packedDib);
        GlobalFree(page.packedDib);
    }
    decoder_->CloseImage(handle);
    return decoded;
}

}  // namespace codec_test

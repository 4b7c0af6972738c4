#include "jpeg/JpegTransform.h"

#include "CodecOptions.h"
#include "decoder/Orientation.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <turbojpeg.h>

namespace {

// Each transform as the matrix it applies to a point (x, y), y pointing down.
using Matrix = std::array<int, 4>;   // a b / c d: (x, y) -> (a x + b y, c x + d y)
constexpr Matrix kTransforms[8] = {
    {1, 0, 0, 1},    // none
    {-1, 0, 0, 1},   // mirror left-right
    {1, 0, 0, -1},   // mirror top-bottom
    {0, 1, 1, 0},    // transpose
    {0, -1, -1, 0},  // transverse
    {0, -1, 1, 0},   // rotate 90
    {-1, 0, 0, -1},  // rotate 180
    {0, 1, -1, 0},   // rotate 270
};

Matrix Multiply(const Matrix& second, const Matrix& first)
{
    return {second[0] * first[0] + second[1] * first[2], second[0] * first[1] + second[1] * first[3],
            second[2] * first[0] + second[3] * first[2], second[2] * first[1] + second[3] * first[3]};
}

constexpr char kInputFailure[] = "The input file could not be opened";
constexpr char kOutputFailure[] = "The output file could not be opened";

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// The bytes after "Exif\0\0" of the first APP1 EXIF segment, by offset and
// length inside the stream; false when there is none before the scan.
bool FindExif(const std::vector<std::uint8_t>& jpeg, std::size_t* offset, std::size_t* length)
{
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const int marker = jpeg[at + 1];
        const std::size_t size = (jpeg[at + 2] << 8) | jpeg[at + 3];
        if (marker == 0xDA || size < 2 || at + 2 + size > jpeg.size())
            return false;
        if (marker == 0xE1 && size >= 8 && std::memcmp(&jpeg[at + 4], "Exif\0\0", 6) == 0) {
            *offset = at + 10;
            *length = size - 8;
            return true;
        }
        at += 2 + size;
    }
    return false;
}

int SourceOrientation(const std::vector<std::uint8_t>& jpeg)
{
    std::size_t offset = 0, length = 0;
    if (!FindExif(jpeg, &offset, &length))
        return 1;
    return ExifOrientation(std::vector<std::uint8_t>(jpeg.begin() + offset, jpeg.begin() + offset + length));
}

bool WriteFile(const std::string& path, const unsigned char* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}

}  // namespace

int ComposeTransforms(int first, int then)
{
    if (first < 0 || first > 7 || then < 0 || then > 7)
        return -1;
    const Matrix product = Multiply(kTransforms[then], kTransforms[first]);
    for (int code = 0; code < 8; ++code)
        if (kTransforms[code] == product)
            return code;
    return -1;
}

int UprightTransform(int orientation)
{
    constexpr int kUpright[9] = {0, 0, 1, 6, 2, 3, 5, 4, 7};
    return orientation >= 1 && orientation <= 8 ? kUpright[orientation] : 0;
}

bool ResetExifOrientation(std::vector<std::uint8_t>& jpeg)
{
    std::size_t offset = 0, length = 0;
    if (!FindExif(jpeg, &offset, &length) || length < 8)
        return false;
    std::uint8_t* tiff = jpeg.data() + offset;
    const bool little = tiff[0] == 'I';
    auto read16 = [&](std::size_t at) { return little ? tiff[at] | (tiff[at + 1] << 8) : (tiff[at] << 8) | tiff[at + 1]; };
    const std::size_t ifd = little ? tiff[4] | (tiff[5] << 8) | (tiff[6] << 16) | (std::size_t(tiff[7]) << 24)
                                   : (std::size_t(tiff[4]) << 24) | (tiff[5] << 16) | (tiff[6] << 8) | tiff[7];
    if (ifd + 2 > length)
        return false;
    const std::size_t count = read16(ifd);
    for (std::size_t i = 0; i < count && ifd + 2 + i * 12 + 12 <= length; ++i) {
        const std::size_t entry = ifd + 2 + i * 12;
        if (read16(entry) == 0x0112 && read16(entry + 2) == 3) {
            tiff[entry + 8] = little ? 1 : 0;
            tiff[entry + 9] = little ? 0 : 1;
            return true;
        }
    }
    return false;
}

bool TransformJpegFile(const std::string& source, const std::string& target, int transform,
                       PI_ProgressCallback progress, void* progressData, std::string& error)
{
    if (transform < 0 || transform > 7) {
        error = "The transform is not known";
        return false;
    }
    std::vector<std::uint8_t> input;
    if (!ReadFile(source, input) || input.empty()) {
        error = kInputFailure;
        return false;
    }
    if (progress && progress(progressData, 1, 3) == 0) {
        error = "Cancelled";
        return false;
    }
    const int orientation = Options().exifRotate ? SourceOrientation(input) : 1;
    const int code = ComposeTransforms(UprightTransform(orientation), transform);
    std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitTransform(), tjDestroy);
    if (!handle) {
        error = tjGetErrorStr2(nullptr);
        return false;
    }
    tjtransform operation{};
    operation.op = code;
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    if (tjTransform(handle.get(), input.data(), input.size(), 1, &output, &outputSize, &operation, 0) != 0) {
        error = tjGetErrorStr2(handle.get());
        tjFree(output);
        return false;
    }
    std::vector<std::uint8_t> bytes(output, output + outputSize);
    tjFree(output);
    if (orientation != 1)
        ResetExifOrientation(bytes);
    if (progress && progress(progressData, 2, 3) == 0) {
        error = "Cancelled";
        return false;
    }
    // Writing over the source goes through a file beside it, so that a
    // failure leaves the source whole.
    const bool same = SameFile(source, target);
    const std::string written = same ? target + ".zvktmp" : target;
    if (!WriteFile(written, bytes.data(), bytes.size())) {
        error = same || errno == 0 ? kOutputFailure : std::strerror(errno);
        return false;
    }
    if (same && std::rename(written.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        std::remove(written.c_str());
        return false;
    }
    if (progress)
        progress(progressData, 3, 3);
    return true;
}

// The standard codec module through the host's decoder object, beside the
// references the issue names:
//   BM_Thumbnails: 200 camera-sized (24 megapixel) JPEGs decoded for
//     160-pixel thumbnails by 16 threads (DCT scaling); the reference runs
//     vipsthumbnail on the same files with 16 processes.
//   BM_FullDecode: one 24-megapixel JPEG decoded at full size; the reference
//     is TurboJPEG's own decode of the same bytes into bottom-up BGR rows.
// The files are made once per run in the private temp folder.
#include "globalmem/GlobalMemory.h"
#include "plugins/host/ID_PlugIn.h"
#include "plugins/host/PlugInHostContext.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kFiles = 200;
constexpr int kThreads = 16;

std::filesystem::path Folder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("zvkstd-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// A camera-like picture: smooth gradients with fine noise, quality 90, 4:2:0.
const std::vector<std::uint8_t>& CameraJpeg()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
        std::uint32_t seed = 12345;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                seed = seed * 1664525 + 1013904223;
                const int noise = static_cast<int>(seed >> 28) - 8;
                std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
                p[0] = static_cast<std::uint8_t>(std::clamp(x * 255 / kWidth + noise, 0, 255));
                p[1] = static_cast<std::uint8_t>(std::clamp(y * 255 / kHeight + noise, 0, 255));
                p[2] = static_cast<std::uint8_t>(std::clamp(((x + y) / 40) % 256 + noise, 0, 255));
            }
        tjhandle handle = tjInitCompress();
        unsigned char* jpeg = nullptr;
        unsigned long size = 0;
        tjCompress2(handle, rgb.data(), kWidth, 0, kHeight, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, 0);
        std::vector<std::uint8_t> result(jpeg, jpeg + size);
        tjFree(jpeg);
        tjDestroy(handle);
        return result;
    }();
    return bytes;
}

const std::vector<std::string>& Files()
{
    static const std::vector<std::string> files = [] {
        std::vector<std::string> paths;
        const auto first = Folder() / "camera000.jpg";
        std::ofstream(first, std::ios::binary)
            .write(reinterpret_cast<const char*>(CameraJpeg().data()), static_cast<std::streamsize>(CameraJpeg().size()));
        for (int i = 0; i < kFiles; ++i) {
            char name[32];
            std::snprintf(name, sizeof(name), "camera%03d.jpg", i);
            const auto path = Folder() / name;
            if (i > 0)
                std::filesystem::copy_file(first, path, std::filesystem::copy_options::overwrite_existing);
            paths.push_back(path.string());
        }
        return paths;
    }();
    return files;
}

ID_PlugIn& Module()
{
    static std::unique_ptr<ID_PlugIn> module = [] {
        PlugInHostContext& host = HostContext();
        std::strcpy(host.initBlock.companyName, "Zvk Systems");
        std::strcpy(host.initBlock.applicationName, "Pixory Keystone");
        host.initBlock.handleExceptions = 1;
        host.initBlock.quiet = 1;
        const std::string path = std::string(PIXORY_PLUGIN_DIR) + "/IDE_ZvkStd.zpm";
        auto plugIn = std::make_unique<ID_PlugIn>(std::wstring(path.begin(), path.end()));
        plugIn->Load();
        return plugIn;
    }();
    return *module;
}

std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Reads, opens and decodes one file through the module; false on failure.
bool DecodeThroughModule(const std::vector<std::uint8_t>& bytes, std::uint32_t wanted)
{
    ID_PlugIn& module = Module();
    const std::wstring name = L"camera.jpg";
    IDP_OpenInfo info{};
    info.path = name.c_str();
    info.data = bytes.data();
    info.size = static_cast<std::uint32_t>(bytes.size());
    void* handle = nullptr;
    if (module.OpenImage(info, &handle) != 0)
        return false;
    IDP_DecodeParams params{};
    params.wantedWidth = wanted;
    params.wantedHeight = wanted;
    IDP_DecodedPage page{};
    const bool decoded = module.PageDecode(handle, &params, &page) == 0;
    if (page.packedDib)
        GlobalFree(page.packedDib);
    module.CloseImage(handle);
    return decoded;
}

void BM_Thumbnails(benchmark::State& state)
{
    const std::vector<std::string>& files = Files();
    for (auto _ : state) {
        std::atomic<int> next{0};
        std::atomic<int> failures{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&] {
                for (int i = next++; i < kFiles; i = next++)
                    if (!DecodeThroughModule(ReadFile(files[static_cast<std::size_t>(i)]), 160))
                        ++failures;
            });
        for (std::thread& thread : threads)
            thread.join();
        if (failures != 0)
            state.SkipWithError("a thumbnail failed");
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_Thumbnails)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Thumbnails_Reference(benchmark::State& state)
{
    Files();
    const std::string command = "cd '" + Folder().string() +
                                "' && ls camera*.jpg | xargs -P " + std::to_string(kThreads) +
                                " -n 1 vipsthumbnail -s 160 -o 'thumbs/%s.jpg'";
    std::filesystem::create_directories(Folder() / "thumbs");
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("vipsthumbnail (libvips-tools) failed or is missing");
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_Thumbnails_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullDecode(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = CameraJpeg();
    for (auto _ : state)
        if (!DecodeThroughModule(bytes, 0))
            state.SkipWithError("the decode failed");
}
BENCHMARK(BM_FullDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullDecode_Reference(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = CameraJpeg();
    tjhandle handle = tjInitDecompress();
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(kWidth) * 3 * kHeight);
    for (auto _ : state)
        if (tjDecompress2(handle, bytes.data(), bytes.size(), rows.data(), kWidth, 0, kHeight, TJPF_BGR,
                          TJFLAG_BOTTOMUP) != 0)
            state.SkipWithError("TurboJPEG failed");
    tjDestroy(handle);
}
BENCHMARK(BM_FullDecode_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code error;
    std::filesystem::remove_all(Folder(), error);
    return 0;
}

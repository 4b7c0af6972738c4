// The image object over the standard codec module, beside the reference the
// issue names:
//   BM_OpenAndDecode: 50 camera-sized (12 megapixel) JPEG files opened and
//     decoded at full size through the image object (source mapping,
//     decoder choice, image and page information, the decode); the
//     reference reads the same files and decodes them with TurboJPEG
//     directly into bottom-up BGR rows.
// The files, the user home and the plug-in folder are made once per run in
// a private temp folder.
#include "imagesource/image/Image.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "plugins/host/PlugInHostContext.h"
#include "plugins/manager/PlugInManager.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kFiles = 50;

std::filesystem::path Folder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("imagesource-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// A camera-like picture: smooth gradients with fine noise, quality 90, 4:2:0.
std::vector<std::uint8_t> CameraJpeg()
{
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
}

const std::vector<std::string>& Files()
{
    static const std::vector<std::string> files = [] {
        const std::vector<std::uint8_t> bytes = CameraJpeg();
        std::vector<std::string> paths;
        for (int i = 0; i < kFiles; ++i) {
            const auto path = Folder() / ("camera" + std::to_string(i) + ".jpg");
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            paths.push_back(path.string());
        }
        return paths;
    }();
    return files;
}

// The program's host with the standard codec, as at start-up.
PlugInManager& Host()
{
    static std::unique_ptr<PlugInManager> manager = [] {
        const auto home = Folder() / "home";
        for (const char* sub : {".config", ".local/share", ".cache"})
            std::filesystem::create_directories(home / sub);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
        const auto plugIns = Folder() / "PlugIns";
        std::filesystem::create_directories(plugIns);
        std::filesystem::copy_file(std::string(PIXORY_PLUGIN_DIR) + "/IDE_ZvkStd.zpm", plugIns / "IDE_ZvkStd.zpm");
        auto host = std::make_unique<PlugInManager>(plugIns.wstring());
        PlugInHostInfo info;
        info.companyName = L"Zvk Systems";
        info.applicationName = L"Pixory Keystone";
        host->Init(info);
        host->Scan(kFamilyAll);
        HostContext().initBlock.handleExceptions = 1;
        HostContext().initBlock.quiet = 1;
        CreateDIBFactory();
        Image::SetPlugInManager(host.get());
        return host;
    }();
    return *manager;
}

void BM_OpenAndDecode(benchmark::State& state)
{
    Host();
    const std::vector<std::string>& files = Files();
    for (auto _ : state)
        for (const std::string& path : files) {
            auto image = Image::CreateFromFile(std::filesystem::path(path).wstring());
            if (image->Decode(0) != 0 || image->GetPageDIB(0)->GetWidth() != kWidth)
                state.SkipWithError("a decode through the image object failed");
        }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_OpenAndDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenAndDecode_Reference(benchmark::State& state)
{
    const std::vector<std::string>& files = Files();
    tjhandle handle = tjInitDecompress();
    for (auto _ : state)
        for (const std::string& path : files) {
            std::ifstream in(path, std::ios::binary);
            std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            std::vector<std::uint8_t> rows(static_cast<std::size_t>(kWidth) * 3 * kHeight);
            if (tjDecompress2(handle, bytes.data(), bytes.size(), rows.data(), kWidth, 0, kHeight, TJPF_BGR,
                              TJFLAG_BOTTOMUP) != 0)
                state.SkipWithError("TurboJPEG failed");
            benchmark::DoNotOptimize(rows.data());
        }
    tjDestroy(handle);
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_OpenAndDecode_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// A start of the program over a plug-in folder of 100 modules whose info
// cache is filled: registration from the records alone, no module loaded.
#include "plugins/manager/PlugInManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kModules = 100;

// A private home (registry) and plug-in folder, removed at exit.
struct ScanFixture {
    fs::path root;
    fs::path folder;

    ScanFixture()
    {
        char pattern[] = "/tmp/pixory-scan-bench-XXXXXX";
        root = mkdtemp(pattern);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"})
            setenv(name, root.c_str(), 1);
        folder = root / "PlugIns";
        fs::create_directory(folder);
        const fs::path module = fs::path(PIXORY_TEST_PLUGIN_DIR) / "TD_Good.zpm";
        for (int i = 0; i < kModules; ++i) {
            char name[32];
            std::snprintf(name, sizeof(name), "TD_Bench%03d.zpm", i);
            fs::copy_file(module, folder / name);
        }
    }
    ~ScanFixture()
    {
        std::error_code error;
        fs::remove_all(root, error);
    }
};

ScanFixture& Fixture()
{
    static ScanFixture fixture;
    return fixture;
}

int ScanOnce(int* loads)
{
    PlugInManager manager(Fixture().folder.wstring());
    manager.Init(PlugInHostInfo{});
    manager.SetLoadProgressHooks([loads](const PlugIn&) { ++*loads; }, nullptr);
    return manager.Scan(kFamilyAll);
}

void BM_ScanFromInfoCache(benchmark::State& state)
{
    int loads = 0;
    ScanOnce(&loads);  // fills the cache
    loads = 0;
    int registered = 0;
    for (auto _ : state)
        registered = ScanOnce(&loads);
    state.counters["modules"] = registered;
    state.counters["loads"] = loads;
    if (loads != 0)
        state.SkipWithError("a module was loaded although its records were cached");
}
BENCHMARK(BM_ScanFromInfoCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

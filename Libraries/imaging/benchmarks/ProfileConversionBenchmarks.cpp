// Converting 24 megapixels from Adobe RGB to sRGB, 8 and 16 bits per
// channel. BM_ConvertProfile is the whole buffer conversion (output buffer
// included) with the default parallel team set to 1 or 16 workers;
// BM_ConvertProfile_Reference is Little CMS's own cmsDoTransform over the
// same pixels in one call, into a buffer made beforehand. Its ratio at 1
// worker is our overhead over the library; at 16 workers, our speed-up.
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/colour/ConvertDIBProfile.h"
#include "imaging/helpers/ParallelRows.h"
#include "imaging/tests/AdobeRgbProfile.h"
#include "platform/CodePages.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <unistd.h>
#include <string>

namespace {

constexpr LONG kWidth = 6000;
constexpr LONG kHeight = 4000;

struct Shape {
    const char* name;
    int bits;
    cmsUInt32Number format;
};

const Shape kShapes[] = {{"24MP_8bit", 24, TYPE_BGR_8}, {"24MP_16bit", 64, TYPE_RGBA_16}};

struct Profiles {
    std::wstring adobe;
    std::wstring srgb;
};

// Both profiles saved once in a folder of the benchmark's own.
const Profiles& ProfileFiles()
{
    static const Profiles profiles = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("pixory-bench-icc-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        cmsHPROFILE adobe = colour_test::MakeAdobeRgb();
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsSaveProfileToFile(adobe, (folder / "adobe.icc").c_str());
        cmsSaveProfileToFile(srgb, (folder / "srgb.icc").c_str());
        cmsCloseProfile(adobe);
        cmsCloseProfile(srgb);
        return Profiles{Utf8ToWide((folder / "adobe.icc").string()), Utf8ToWide((folder / "srgb.icc").string())};
    }();
    return profiles;
}

CDIBPtr SourceOf(const Shape& shape)
{
    static std::mutex lock;
    static std::map<std::string, CDIBPtr> sources;
    std::lock_guard<std::mutex> guard(lock);
    CDIBPtr& source = sources[shape.name];
    if (!source) {
        CreateDIBFactory();
        source = CDIBFactory::GetInstance()->GetDIB(kWidth, kHeight, shape.bits, 0, nullptr, nullptr, false, 0);
        for (LONG y = 0; y < kHeight; ++y) {
            BYTE* row = source->GetRow(y);
            for (SIZE_T x = 0; x < source->GetStride(); ++x)
                row[x] = static_cast<BYTE>(x * 7 + y * 13);
        }
    }
    return source;
}

void BM_ConvertProfile(benchmark::State& state, Shape shape)
{
    const CDIBPtr source = SourceOf(shape);
    const Profiles& profiles = ProfileFiles();
    const ParallelRowsLimit limit(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CDIBPtr output;
        if (ConvertDIBProfile(source, profiles.adobe, profiles.srgb, 0, output, 0, false) != ProfileConverted)
            state.SkipWithError("conversion failed");
        benchmark::DoNotOptimize(output.Get());
    }
}

void BM_ConvertProfile_Reference(benchmark::State& state, Shape shape)
{
    const CDIBPtr source = SourceOf(shape);
    const Profiles& profiles = ProfileFiles();
    CDIBPtr target = CDIBFactory::GetInstance()->CopyDIB(source);
    for (auto _ : state) {
        // The profiles are opened and the transform built on every run, as
        // the conversion does.
        cmsHPROFILE from = cmsOpenProfileFromFile(WideToUtf8(profiles.adobe).c_str(), "r");
        cmsHPROFILE to = cmsOpenProfileFromFile(WideToUtf8(profiles.srgb).c_str(), "r");
        const cmsUInt32Number flags = T_EXTRA(shape.format) ? cmsFLAGS_COPY_ALPHA : 0;
        cmsHTRANSFORM transform = cmsCreateTransform(from, shape.format, to, shape.format, 0, flags);
        cmsDoTransform(transform, source->GetPixels(), target->GetPixels(),
                       static_cast<cmsUInt32Number>(kWidth) * kHeight);
        cmsDeleteTransform(transform);
        cmsCloseProfile(from);
        cmsCloseProfile(to);
        benchmark::ClobberMemory();
    }
}

using Function = void (*)(benchmark::State&, Shape);

int RegisterAll()
{
    const std::pair<const char*, Function> functions[] = {
        {"BM_ConvertProfile", BM_ConvertProfile},
        {"BM_ConvertProfile_Reference", BM_ConvertProfile_Reference},
    };
    for (const auto& [name, function] : functions)
        for (const Shape& shape : kShapes)
            benchmark::RegisterBenchmark((std::string(name) + "/" + shape.name).c_str(), function, shape)
                ->ArgName("workers")
                ->Arg(1)
                ->Arg(16)
                ->Unit(benchmark::kMillisecond);
    return 0;
}

const int registered = RegisterAll();

}  // namespace

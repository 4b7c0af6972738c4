// Updating the rating of 1,000 JPEG files in place, the way the program does
// it (the file's list read through the decoder, the XMP packet updated,
// the list written back through the encoder with its checks and safe
// replacement), beside exiv2 -M"set Xmp.xmp.Rating 3" over copies of the
// same files in one run. Both are timed by the wall clock; making the
// copies is not timed.
#include "globalmem/GlobalMemory.h"
#include "metadata/model/CMetadataList.h"
#include "metadata/tables/XmpNamespaces.h"
#include "metadata/tests/MetadataFixtures.h"
#include "metadata/write/MetadataListEdit.h"
#include "metadata/xmp/XmpToolkit.h"
#include "plugins/host/ID_PlugIn.h"
#include "plugins/host/IE_PlugIn.h"
#include "plugins/host/PlugInHostContext.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace metadata_fixtures;

namespace {

constexpr int kFiles = 1000;

std::wstring CodecPath()
{
    const std::string path = std::string(PIXORY_PLUGIN_DIR) + "/IDE_ZvkStd.zpm";
    return std::wstring(path.begin(), path.end());
}

// The originals, made once, and a working folder the copies go to.
class RatingFiles {
public:
    RatingFiles()
    {
        char pattern[] = "/tmp/pixory-rating-bench-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        m_folder = pattern;
        std::filesystem::create_directory(m_folder + "/originals");
        std::filesystem::create_directory(m_folder + "/work");
        for (int i = 0; i < kFiles; ++i) {
            const std::string n = std::to_string(i);
            const std::vector<BYTE> tiff = BuildTiff(
                i % 2 == 0, {Ascii(271, "Zvk Camera Works"), Ascii(272, "ZC-" + n), Short(274, {1})},
                {Rational(33434, {1, 250}), Ascii(36867, "2024:05:06 07:08:09"), Undefined(37500, "MAKERNOTE" + n)},
                {Ascii(1, "N"), Rational(2, {48, 1, 51, 1, 2376, 100})});
            const std::vector<BYTE> iptc = BuildIptc({{2, 25, "keyword"}, {2, 120, "Caption " + n}});
            const std::string xmp =
                "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
                "xmlns:dc='http://purl.org/dc/elements/1.1/' xmp:Rating='1'><dc:subject><rdf:Bag><rdf:li>keyword</rdf:li>"
                "</rdf:Bag></dc:subject></rdf:Description></rdf:RDF></x:xmpmeta>";
            const std::vector<BYTE> jpeg = BuildJpeg(tiff, iptc, xmp);
            const std::string name = "/image" + n + ".jpg";
            std::ofstream(m_folder + "/originals" + name, std::ios::binary)
                .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
            m_paths.push_back(m_folder + "/work" + name);
            m_arguments += " '" + m_paths.back() + "'";
        }
    }
    ~RatingFiles()
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    void FreshCopies() const
    {
        std::filesystem::copy(m_folder + "/originals", m_folder + "/work",
                              std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    }
    const std::vector<std::string>& Paths() const { return m_paths; }
    const std::string& Arguments() const { return m_arguments; }

private:
    std::string m_folder;
    std::vector<std::string> m_paths;
    std::string m_arguments;
};

const RatingFiles& Files()
{
    static const RatingFiles files;
    return files;
}

struct ListRelease {
    void operator()(CMetadataList* list) const { list->Release(); }
};

struct Codec {
    std::unique_ptr<ID_PlugIn> decoder;
    std::unique_ptr<IE_PlugIn> encoder;
};

// The module's decoder and encoder, loaded once; null members when it failed.
Codec& LoadedCodec()
{
    static Codec codec = [] {
        PlugInHostContext& host = HostContext();
        std::strcpy(host.initBlock.companyName, "Zvk Systems");
        std::strcpy(host.initBlock.applicationName, "Pixory Keystone");
        host.initBlock.handleExceptions = 1;
        host.initBlock.quiet = 1;
        Codec loaded{std::make_unique<ID_PlugIn>(CodecPath()), std::make_unique<IE_PlugIn>(CodecPath(), false)};
        if (loaded.decoder->Load() != PlugIn::kLoaded || loaded.encoder->Load() != PlugIn::kLoaded)
            return Codec{};
        return loaded;
    }();
    return codec;
}

// The file's list as the decoder gives it, or null.
std::unique_ptr<CMetadataList, ListRelease> ReadList(ID_PlugIn& decoder, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    const std::wstring wide(path.begin(), path.end());
    IDP_OpenInfo info{};
    info.path = wide.c_str();
    info.data = bytes.data();
    info.size = static_cast<std::uint32_t>(bytes.size());
    void* handle = nullptr;
    if (decoder.OpenImage(info, &handle) != 0)
        return nullptr;
    std::unique_ptr<CMetadataList, ListRelease> list(new CMetadataList);
    const std::int32_t result = decoder.GetMetadataList(handle, 0, 0, nullptr, list->Boundary());
    decoder.CloseImage(handle);
    return result == 0 ? std::move(list) : nullptr;
}

void BM_UpdateRatingOf1000Jpegs(benchmark::State& state)
{
    Codec& codec = LoadedCodec();
    if (!codec.decoder || !RegisterProgramXmpNamespaces()) {
        state.SkipWithError("the codec module or the XMP toolkit did not start");
        return;
    }
    MetadataChanges changes;
    changes.xmp = {{kXmpBasicNamespace, "xmp:Rating", XmpChange::Form::kSimple, {"3"}}};
    for (auto _ : state) {
        state.PauseTiming();
        Files().FreshCopies();
        state.ResumeTiming();
        for (const std::string& path : Files().Paths()) {
            auto current = ReadList(*codec.decoder, path);
            CMetadataList* updated = nullptr;
            if (!current || UpdateMetadataList(current.get(), changes, &updated) != MetadataEditResult::kOk ||
                codec.encoder->SetMetadataList(std::wstring(path.begin(), path.end()), 0, updated->Boundary(), 0) !=
                    0) {
                state.SkipWithError("a rating was not written");
                if (updated)
                    updated->Release();
                return;
            }
            updated->Release();
        }
    }
    TerminateXmp();
}
BENCHMARK(BM_UpdateRatingOf1000Jpegs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UpdateRatingOf1000Jpegs_Reference(benchmark::State& state)
{
    const std::string command = "exiv2 -M\"set Xmp.xmp.Rating 3\"" + Files().Arguments() + " > /dev/null 2>&1";
    for (auto _ : state) {
        state.PauseTiming();
        Files().FreshCopies();
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("exiv2 failed or is not installed");
            return;
        }
    }
}
BENCHMARK(BM_UpdateRatingOf1000Jpegs_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

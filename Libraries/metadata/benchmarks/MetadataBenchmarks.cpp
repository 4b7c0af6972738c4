// Reading the EXIF, IPTC and XMP of 1,000 camera-like JPEG files (headers
// only) and formatting every value, beside "exiv2 -pa" over the same files
// in one run. Both are timed by the wall clock, as the reference is a
// separate process.
#include "metadata/exif/ExifReader.h"
#include "metadata/exif/FormatExifValue.h"
#include "metadata/iptc/IptcMetadata.h"
#include "metadata/model/CMetadataItem.h"
#include "metadata/model/MetadataKinds.h"
#include "metadata/model/ReadStandardMetadataList.h"
#include "metadata/tests/MetadataFixtures.h"
#include "metadata/xmp/XmpPacket.h"
#include "metadata/xmp/XmpToolkit.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace metadata_fixtures;

namespace {

constexpr int kFiles = 1000;

// The files, made once in a private temporary folder removed at exit.
class FileSet {
public:
    FileSet()
    {
        char pattern[] = "/tmp/pixory-metadata-bench-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        m_folder = pattern;
        for (int i = 0; i < kFiles; ++i) {
            const std::string n = std::to_string(i);
            const std::vector<BYTE> tiff = BuildTiff(
                i % 2 == 0,
                {Ascii(271, "Zvk Camera Works"), Ascii(272, "ZC-" + n), Short(274, {1}), Rational(282, {300, 1}),
                 Rational(283, {300, 1}), Short(296, {2}), Ascii(305, "Firmware 1." + n),
                 Ascii(306, "2024:05:06 07:08:09")},
                {Rational(33434, {1, 250}), Rational(33437, {28, 10}), Short(34855, {static_cast<std::uint32_t>(100 + i)}),
                 Undefined(36864, "0231"), Ascii(36867, "2024:05:06 07:08:09"), Short(37385, {16}),
                 Rational(37386, {50, 1}), Long(40962, {6000}), Long(40963, {4000}), Short(41987, {0})},
                {Byte(0, {2, 3, 0, 0}), Ascii(1, "N"), Rational(2, {48, 1, 51, 1, 2376, 100}), Ascii(3, "E"),
                 Rational(4, {2, 1, 21, 1, 844, 100})});
            const std::vector<BYTE> iptc =
                BuildIptc({{2, 5, "Object " + n}, {2, 25, "keyword"}, {2, 25, "another"}, {2, 120, "Caption " + n}});
            const std::string xmp =
                "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
                "xmlns:dc='http://purl.org/dc/elements/1.1/' xmp:Rating='3'><dc:subject><rdf:Bag><rdf:li>keyword</rdf:li>"
                "<rdf:li>another</rdf:li></rdf:Bag></dc:subject></rdf:Description></rdf:RDF></x:xmpmeta>";
            const std::vector<BYTE> jpeg = BuildJpeg(tiff, iptc, xmp);
            const std::string path = m_folder + "/image" + n + ".jpg";
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                                        static_cast<std::streamsize>(jpeg.size()));
            m_paths.push_back(path);
            m_arguments += " '" + path + "'";
        }
    }
    ~FileSet()
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    const std::vector<std::string>& Paths() const { return m_paths; }
    const std::string& Arguments() const { return m_arguments; }

private:
    std::string m_folder;
    std::vector<std::string> m_paths;
    std::string m_arguments;
};

const FileSet& Files()
{
    static const FileSet files;
    return files;
}

std::size_t ReadAndFormat(const std::string& path)
{
    std::size_t fields = 0;
    CMetadataList* list = new CMetadataList;
    ReadStandardMetadataList(std::wstring(path.begin(), path.end()), list);
    for (int i = 0; i < list->GetCount(); ++i) {
        CMetadataItem* item = list->GetAt(i);
        if (item->Kind() == MetadataKindGuid::Exif) {
            ExifMetadata table;
            ReadExifBlock(item->Data(), item->Size(), table);
            for (int e = 0; e < table.GetCount(); ++e)
                fields += ExifValueText(*table.GetAt(e)).size() > 0;
        } else if (item->Kind() == MetadataKindGuid::Iptc) {
            IptcMetadata table;
            ReadIptcBlock(item->Data(), item->Size(), table);
            for (int d = 0; d < table.GetCount(); ++d)
                fields += table.GetAt(d)->Text(false).size() > 0;
        } else if (item->Kind() == MetadataKindGuid::Xmp) {
            std::vector<XmpProperty> properties;
            ReadXmpProperties(std::string_view(reinterpret_cast<const char*>(item->Data()), item->Size()), properties);
            fields += properties.size();
        }
        item->Release();
    }
    list->Release();
    return fields;
}

void BM_ReadMetadataOf1000Jpegs(benchmark::State& state)
{
    RegisterProgramXmpNamespaces();
    const FileSet& files = Files();
    for (auto _ : state) {
        std::size_t fields = 0;
        for (const std::string& path : files.Paths())
            fields += ReadAndFormat(path);
        benchmark::DoNotOptimize(fields);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ReadMetadataOf1000Jpegs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadMetadataOf1000Jpegs_Reference(benchmark::State& state)
{
    const std::string command = "exiv2 -pa" + Files().Arguments() + " > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("exiv2 failed or is not installed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ReadMetadataOf1000Jpegs_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

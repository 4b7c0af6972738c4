// metadata_dump: prints the metadata of image files, one field a line, for
// people and for the comparison tests.
//
//   metadata_dump [--decoder <module.zpm>] <file>...
//
// Without --decoder the file's standard metadata is read directly (JPEG
// segments, XMP sidecar); with it, the decoder module gives the page's
// metadata list. Lines:
//   EXIF 0x<tag> <type> <value>       first image and EXIF directories
//   GPS 0x<tag> <type> <value>        GPS directory (tag without 0xB000)
//   GPS-LATITUDE|GPS-LONGITUDE <text> <decimal degrees>
//   IPTC <record>:<dataset> <value>
//   XMP <prefix:path> <value>
//   OWN <property> <value>            the program's own schema
//   COMMENT <text>
#include "metadata/exif/ExifReader.h"
#include "metadata/exif/FormatExifValue.h"
#include "metadata/exif/GpsForms.h"
#include "metadata/iptc/IptcMetadata.h"
#include "metadata/model/CMetadataItem.h"
#include "metadata/model/MetadataKinds.h"
#include "metadata/model/ReadStandardMetadataList.h"
#include "metadata/tables/XmpNamespaces.h"
#include "metadata/xmp/XmpPacket.h"
#include "metadata/xmp/XmpToolkit.h"
#include "platform/CodePages.h"
#include "plugins/host/ID_PlugIn.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Narrow(const std::wstring& text)
{
    return WideToUtf8(text);
}

void PrintExif(const CMetadataItem& item)
{
    ExifMetadata table;
    if (!ReadExifBlock(item.Data(), item.Size(), table))
        return;
    for (int i = 0; i < table.GetCount(); ++i) {
        const MetadataTagEntry& entry = *table.GetAt(i);
        const bool gps = entry.Tag() >= kGpsTagBase;
        std::printf("%s 0x%04x %u %s\n", gps ? "GPS" : "EXIF", gps ? entry.Tag() - kGpsTagBase : entry.Tag(),
                    entry.Type(), Narrow(ExifValueText(entry)).c_str());
    }
    const struct {
        const char* name;
        std::uint16_t reference, value;
    } coordinates[] = {{"GPS-LATITUDE", 0xB001, 0xB002}, {"GPS-LONGITUDE", 0xB003, 0xB004}};
    for (const auto& c : coordinates) {
        GpsCoordinate coordinate;
        if (GpsCoordinateFromExif(table.FindEntry(c.reference), table.FindEntry(c.value), coordinate)) {
            const double decimal = coordinate.decimalDegrees;
            std::printf("%s %s %.6f\n", c.name, Narrow(GpsCoordinateText(coordinate)).c_str(), decimal);
        }
    }
}

void PrintIptc(const CMetadataItem& item)
{
    IptcMetadata table;
    if (!ReadIptcBlock(item.Data(), item.Size(), table))
        return;
    const bool utf8 = table.IsUtf8();
    for (int i = 0; i < table.GetCount(); ++i) {
        const IptcItem& dataset = *table.GetAt(i);
        std::printf("IPTC %u:%u %s\n", dataset.Record(), dataset.Dataset(), Narrow(dataset.Text(utf8)).c_str());
    }
}

void PrintXmp(const CMetadataItem& item)
{
    std::vector<XmpProperty> properties;
    const std::string_view packet(reinterpret_cast<const char*>(item.Data()), item.Size());
    if (ReadXmpProperties(packet, properties) != XmpParseResult::kParsed) {
        std::printf("XMP-REFUSED\n");
        return;
    }
    for (const XmpProperty& p : properties)
        std::printf("%s %s %s\n", p.namespaceUri == kPixoryNamespace ? "OWN" : "XMP", p.path.c_str(), p.value.c_str());
}

void PrintList(CMetadataList* list)
{
    for (int i = 0; i < list->GetCount(); ++i) {
        CMetadataItem* item = list->GetAt(i);
        if (item->Kind() == MetadataKindGuid::Exif)
            PrintExif(*item);
        else if (item->Kind() == MetadataKindGuid::Iptc)
            PrintIptc(*item);
        else if (item->Kind() == MetadataKindGuid::Xmp)
            PrintXmp(*item);
        else if (item->Kind() == MetadataKindGuid::Comment)
            std::printf("COMMENT %.*s\n", static_cast<int>(item->Size()), reinterpret_cast<const char*>(item->Data()));
        item->Release();
    }
}

bool ReadThroughDecoder(ID_PlugIn& decoder, const std::string& path, CMetadataList* list)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::wstring widePath = Utf8ToWide(path);
    IDP_OpenInfo info{};
    info.path = widePath.c_str();
    info.data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    info.size = static_cast<std::uint32_t>(bytes.size());
    void* handle = nullptr;
    if (decoder.OpenImage(info, &handle) != 0)
        return false;
    const std::int32_t result = decoder.GetMetadataList(handle, 0, 0, nullptr, list->Boundary());
    decoder.CloseImage(handle);
    return result == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!RegisterProgramXmpNamespaces()) {
        std::fprintf(stderr, "the XMP toolkit did not start\n");
        return 2;
    }
    std::unique_ptr<ID_PlugIn> decoder;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--decoder") == 0) {
        HostContext().initBlock.handleExceptions = 1;
        HostContext().initBlock.quiet = 1;
        decoder = std::make_unique<ID_PlugIn>(Utf8ToWide(argv[2]));
        first = 3;
    }
    int status = 0;
    for (int i = first; i < argc; ++i) {
        CMetadataList* list = new CMetadataList;
        const bool read = decoder ? ReadThroughDecoder(*decoder, argv[i], list)
                                  : ReadStandardMetadataList(Utf8ToWide(argv[i]), list) > 0;
        if (argc - first > 1)
            std::printf("FILE %s\n", argv[i]);
        if (read)
            PrintList(list);
        else
            status = 1;
        list->Release();
    }
    TerminateXmp();
    return status;
}

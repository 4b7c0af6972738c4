#include "metadata/tables/XmpMappingTables.h"

#include "metadata/tables/XmpNamespaces.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* NamespaceOf(const char* property)
{
    return property == nullptr ? nullptr : XmpNamespaceOfProperty(property);
}

constexpr OwnFieldXmpMapping OwnRow(std::uint32_t field, const char* first, const char* second = nullptr,
                                    std::uint32_t firstFlag = 0, std::uint32_t secondFlag = 0)
{
    return {field, NamespaceOf(first), first, NamespaceOf(second), second, {firstFlag, secondFlag}};
}

constexpr IptcXmpMapping IptcRow(std::uint16_t record, std::uint16_t dataset, std::uint32_t valueKind,
                                 std::uint32_t isRecord2, std::uint32_t isContactPart, const char* name,
                                 BOOL isArray, BOOL isLanguageAlternative)
{
    return {record, dataset, valueKind, isRecord2, isContactPart, NamespaceOf(name), name, isArray, isLanguageAlternative};
}

constexpr ExifXmpMapping ExifRow(std::uint16_t tag, std::uint16_t type, std::uint32_t flag, const char* first,
                                 const char* second, BOOL isArray, BOOL isLanguageAlternative)
{
    return {tag, type, flag, NamespaceOf(first), first, NamespaceOf(second), second, isArray, isLanguageAlternative};
}

template <typename Row, std::size_t N, typename KeyOf>
constexpr std::array<Row, N> SortedBy(std::array<Row, N> rows, KeyOf keyOf)
{
    std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return keyOf(a) < keyOf(b); });
    return rows;
}

constexpr auto OwnFieldKey = [](const OwnFieldXmpMapping& row) { return row.fieldNumber; };
constexpr auto IptcKey = [](const IptcXmpMapping& row) { return IptcXmpKey(row.record, row.dataset); };
constexpr auto ExifKey = [](const ExifXmpMapping& row) { return row.tag; };

constexpr auto kOwnFieldRows = SortedBy(std::array<OwnFieldXmpMapping, 16>{
    OwnRow(1, "pixory:dpp", "pixory:rpp", 0, 1),
    OwnRow(2, "pixory:caption"),
    OwnRow(3, "pixory:datetime"),
    OwnRow(4, "pixory:author"),
    OwnRow(5, "xmp:Rating", "pixory:rating"),
    OwnRow(6, "pixory:tagged"),
    OwnRow(7, "pixory:notes"),
    OwnRow(8, "pixory:keywords", nullptr, 1, 0),
    OwnRow(9, "pixory:categories"),
    OwnRow(10, "pixory:image_edited"),
    OwnRow(11, "pixory:rawrppused"),
    OwnRow(12, "pixory:GPSLatitudeExist"),
    OwnRow(13, "pixory:GPSLongitudeExist"),
    OwnRow(14, "xmp:Label"),
    OwnRow(15, "pixory:collections"),
    // The snapshots keep a second namespace without a second name.
    OwnFieldXmpMapping{16, kPixoryNamespace, "pixory:Snapshots", kPixoryNamespace, nullptr, {1, 0}},
}, OwnFieldKey);

constexpr auto kIptcRows = SortedBy(std::array<IptcXmpMapping, 42>{
    IptcRow(2, 4, 0, 1, 0, "Iptc4xmpCore:IntellectualGenre", FALSE, FALSE),
    IptcRow(2, 5, 0, 1, 0, "dc:title", FALSE, TRUE),
    IptcRow(2, 7, 0, 1, 0, "pixory:EditStatus", FALSE, FALSE),
    IptcRow(2, 10, 1, 1, 0, "photoshop:Urgency", FALSE, FALSE),
    IptcRow(2, 12, 0, 1, 0, "Iptc4xmpCore:SubjectCode", TRUE, FALSE),
    IptcRow(2, 15, 0, 1, 0, "photoshop:Category", FALSE, FALSE),
    IptcRow(2, 20, 0, 1, 0, "photoshop:SupplementalCategories", TRUE, FALSE),
    IptcRow(2, 22, 0, 1, 0, "pixory:FixtureIdentifier", FALSE, FALSE),
    IptcRow(2, 25, 0, 1, 0, "dc:subject", TRUE, FALSE),
    IptcRow(2, 30, 4, 1, 0, "pixory:ReleaseDate", FALSE, FALSE),
    IptcRow(2, 35, 0, 1, 0, "pixory:ReleaseTime", FALSE, FALSE),
    IptcRow(2, 40, 0, 1, 0, "photoshop:Instructions", FALSE, FALSE),
    IptcRow(2, 55, 4, 1, 0, "photoshop:DateCreated", FALSE, FALSE),
    IptcRow(2, 60, 0, 1, 0, "photoshop:DateCreated", FALSE, FALSE),
    IptcRow(2, 62, 4, 1, 0, "xmp:CreateDate", FALSE, FALSE),
    IptcRow(2, 63, 0, 1, 0, "xmp:CreateDate", FALSE, FALSE),
    IptcRow(2, 65, 0, 1, 0, "pixory:OriginatingProgram", FALSE, FALSE),
    IptcRow(2, 75, 0, 1, 0, "pixory:ObjectCycle", FALSE, FALSE),
    IptcRow(2, 80, 0, 1, 0, "dc:creator", TRUE, FALSE),
    IptcRow(2, 85, 0, 1, 0, "photoshop:AuthorsPosition", FALSE, FALSE),
    IptcRow(2, 90, 0, 1, 0, "photoshop:City", FALSE, FALSE),
    IptcRow(2, 92, 0, 1, 0, "Iptc4xmpCore:Location", FALSE, FALSE),
    IptcRow(2, 95, 0, 1, 0, "photoshop:State", FALSE, FALSE),
    IptcRow(2, 100, 0, 1, 0, "Iptc4xmpCore:CountryCode", FALSE, FALSE),
    IptcRow(2, 101, 0, 1, 0, "photoshop:Country", FALSE, FALSE),
    IptcRow(2, 103, 0, 1, 0, "photoshop:TransmissionReference", FALSE, FALSE),
    IptcRow(2, 105, 0, 1, 0, "photoshop:Headline", FALSE, FALSE),
    IptcRow(2, 110, 0, 1, 0, "photoshop:Credit", FALSE, FALSE),
    IptcRow(2, 115, 0, 1, 0, "photoshop:Source", FALSE, FALSE),
    IptcRow(2, 116, 0, 1, 0, "dc:rights", FALSE, TRUE),
    IptcRow(2, 120, 0, 1, 0, "dc:description", FALSE, TRUE),
    IptcRow(2, 122, 0, 1, 0, "photoshop:CaptionWriter", FALSE, FALSE),
    IptcRow(99, 1, 0, 0, 0, "Iptc4xmpCore:Scene", TRUE, FALSE),
    IptcRow(99, 2, 0, 0, 0, "xmpRights:UsageTerms", FALSE, TRUE),
    IptcRow(99, 3, 0, 0, 1, "Iptc4xmpCore:CiAdrExtadr", FALSE, FALSE),
    IptcRow(99, 4, 0, 0, 1, "Iptc4xmpCore:CiAdrCity", FALSE, FALSE),
    IptcRow(99, 5, 0, 0, 1, "Iptc4xmpCore:CiAdrCtry", FALSE, FALSE),
    IptcRow(99, 6, 0, 0, 1, "Iptc4xmpCore:CiEmailWork", FALSE, FALSE),
    IptcRow(99, 7, 0, 0, 1, "Iptc4xmpCore:CiTelWork", FALSE, FALSE),
    IptcRow(99, 8, 0, 0, 1, "Iptc4xmpCore:CiAdrPcode", FALSE, FALSE),
    IptcRow(99, 9, 0, 0, 1, "Iptc4xmpCore:CiAdrRegion", FALSE, FALSE),
    IptcRow(99, 10, 0, 0, 1, "Iptc4xmpCore:CiUrlWork", FALSE, FALSE),
}, IptcKey);

constexpr std::array<ContactInfoParentMapping, 8> kContactInfoParentRows = {{
    {99, 3, kIptcCoreNamespace, "Iptc4xmpCore:CreatorContactInfo"},
    {99, 4, kIptcCoreNamespace, "Iptc4xmpCore:CreatorContactInfo"},
    {99, 5, kIptcCoreNamespace, "Iptc4xmpCore:CreatorContactInfo"},
    {99, 6, kIptcCoreNamespace, "Iptc4xmpCore:CreatorContactInfo"},
    {99, 7, kIptcCoreNamespace, "Iptc4xmpCore:CreatorContactInfo"},
    {99, 8, kIptcCoreNamespace, "Iptc4xmpCore:CreatorContactInfo"},
    {99, 9, kIptcCoreNamespace, "Iptc4xmpCore:CreatorContactInfo"},
    {99, 10, kIptcCoreNamespace, "Iptc4xmpCore:CreatorContactInfo"},
}};

constexpr auto kExifRows = SortedBy(std::array<ExifXmpMapping, 102>{
    ExifRow(0x0103, 3, 1, "tiff:Compression", nullptr, FALSE, FALSE),
    ExifRow(0x010E, 2, 0, "dc:description", "tiff:ImageDescription", FALSE, TRUE),
    ExifRow(0x010F, 2, 1, "tiff:Make", nullptr, FALSE, FALSE),
    ExifRow(0x0110, 2, 1, "tiff:Model", nullptr, FALSE, FALSE),
    ExifRow(0x0112, 3, 1, "tiff:Orientation", nullptr, FALSE, FALSE),
    ExifRow(0x011A, 5, 1, "tiff:XResolution", nullptr, FALSE, FALSE),
    ExifRow(0x011B, 5, 1, "tiff:YResolution", nullptr, FALSE, FALSE),
    ExifRow(0x0128, 3, 1, "tiff:ResolutionUnit", nullptr, FALSE, FALSE),
    ExifRow(0x0131, 2, 1, "xmp:CreatorTool", "tiff:Software", FALSE, FALSE),
    ExifRow(0x0132, 2, 0, "xmp:ModifyDate", "tiff:DateTime", FALSE, FALSE),
    ExifRow(0x013B, 2, 0, "dc:creator", "tiff:Artist", TRUE, FALSE),
    ExifRow(0x013E, 5, 1, "tiff:WhitePoint", nullptr, TRUE, FALSE),
    ExifRow(0x013F, 5, 1, "tiff:PrimaryChromaticities", nullptr, TRUE, FALSE),
    ExifRow(0x0211, 5, 1, "tiff:YCbCrCoefficients", nullptr, TRUE, FALSE),
    ExifRow(0x0213, 3, 1, "tiff:YCbCrPositioning", nullptr, FALSE, FALSE),
    ExifRow(0x0214, 5, 1, "tiff:ReferenceBlackWhite", nullptr, TRUE, FALSE),
    ExifRow(0x8298, 2, 0, "dc:rights", "tiff:Copyright", FALSE, TRUE),
    ExifRow(0x829A, 5, 1, "exif:ExposureTime", nullptr, FALSE, FALSE),
    ExifRow(0x829D, 5, 1, "exif:FNumber", nullptr, FALSE, FALSE),
    ExifRow(0x8822, 3, 1, "exif:ExposureProgram", nullptr, FALSE, FALSE),
    ExifRow(0x8824, 2, 1, "exif:SpectralSensitivity", nullptr, FALSE, FALSE),
    ExifRow(0x8827, 3, 1, "exif:ISOSpeedRatings", nullptr, TRUE, FALSE),
    ExifRow(0x9000, 2, 1, "exif:ExifVersion", nullptr, FALSE, FALSE),
    ExifRow(0x9003, 2, 0, "exif:DateTimeOriginal", "photoshop:DateCreated", FALSE, FALSE),
    ExifRow(0x9004, 2, 0, "exif:DateTimeDigitized", "xmp:CreateDate", FALSE, FALSE),
    ExifRow(0x9101, 7, 1, "exif:ComponentsConfiguration", nullptr, TRUE, FALSE),
    ExifRow(0x9102, 5, 1, "exif:CompressedBitsPerPixel", nullptr, FALSE, FALSE),
    ExifRow(0x9201, 5, 1, "exif:ShutterSpeedValue", nullptr, FALSE, FALSE),
    ExifRow(0x9202, 5, 1, "exif:ApertureValue", nullptr, FALSE, FALSE),
    ExifRow(0x9203, 5, 1, "exif:BrightnessValue", nullptr, FALSE, FALSE),
    ExifRow(0x9204, 5, 1, "exif:ExposureBiasValue", nullptr, FALSE, FALSE),
    ExifRow(0x9205, 5, 1, "exif:MaxApertureValue", nullptr, FALSE, FALSE),
    ExifRow(0x9206, 5, 1, "exif:SubjectDistance", nullptr, FALSE, FALSE),
    ExifRow(0x9207, 3, 1, "exif:MeteringMode", nullptr, FALSE, FALSE),
    ExifRow(0x9208, 3, 1, "exif:LightSource", nullptr, FALSE, FALSE),
    ExifRow(0x9209, 3, 1, "exif:Flash", nullptr, FALSE, FALSE),
    ExifRow(0x920A, 5, 1, "exif:FocalLength", nullptr, FALSE, FALSE),
    ExifRow(0x9214, 3, 1, "exif:SubjectArea", nullptr, TRUE, FALSE),
    ExifRow(0x9286, 7, 1, "exif:UserComment", nullptr, FALSE, TRUE),
    ExifRow(0x9290, 2, 0, "xmp:ModifyDate", "tiff:DateTime", FALSE, FALSE),
    ExifRow(0x9291, 2, 0, "exif:DateTimeOriginal", "photoshop:DateCreated", FALSE, FALSE),
    ExifRow(0x9292, 2, 0, "exif:DateTimeDigitized", "xmp:CreateDate", FALSE, FALSE),
    ExifRow(0xA000, 2, 1, "exif:FlashpixVersion", nullptr, FALSE, FALSE),
    ExifRow(0xA001, 3, 1, "exif:ColorSpace", nullptr, FALSE, FALSE),
    ExifRow(0xA002, 4, 1, "exif:PixelXDimension", nullptr, FALSE, FALSE),
    ExifRow(0xA003, 4, 1, "exif:PixelYDimension", nullptr, FALSE, FALSE),
    ExifRow(0xA004, 2, 1, "exif:RelatedSoundFile", nullptr, FALSE, FALSE),
    ExifRow(0xA20B, 5, 1, "exif:FlashEnergy", nullptr, FALSE, FALSE),
    ExifRow(0xA20E, 5, 1, "exif:FocalPlaneXResolution", nullptr, FALSE, FALSE),
    ExifRow(0xA20F, 5, 1, "exif:FocalPlaneYResolution", nullptr, FALSE, FALSE),
    ExifRow(0xA210, 3, 1, "exif:FocalPlaneResolutionUnit", nullptr, FALSE, FALSE),
    ExifRow(0xA214, 4, 1, "exif:SubjectLocation", nullptr, TRUE, FALSE),
    ExifRow(0xA215, 5, 1, "exif:ExposureIndex", nullptr, FALSE, FALSE),
    ExifRow(0xA217, 3, 1, "exif:SensingMethod", nullptr, FALSE, FALSE),
    ExifRow(0xA300, 7, 1, "exif:FileSource", nullptr, FALSE, FALSE),
    ExifRow(0xA301, 7, 1, "exif:SceneType", nullptr, FALSE, FALSE),
    ExifRow(0xA401, 3, 1, "exif:CustomRendered", nullptr, FALSE, FALSE),
    ExifRow(0xA402, 3, 1, "exif:ExposureMode", nullptr, FALSE, FALSE),
    ExifRow(0xA403, 3, 1, "exif:WhiteBalance", nullptr, FALSE, FALSE),
    ExifRow(0xA404, 5, 1, "exif:DigitalZoomRatio", nullptr, FALSE, FALSE),
    ExifRow(0xA405, 3, 1, "exif:FocalLengthIn35mmFormat", nullptr, FALSE, FALSE),
    ExifRow(0xA406, 3, 1, "exif:SceneCaptureType", nullptr, FALSE, FALSE),
    ExifRow(0xA407, 3, 1, "exif:GainControl", nullptr, FALSE, FALSE),
    ExifRow(0xA408, 3, 1, "exif:Contrast", nullptr, FALSE, FALSE),
    ExifRow(0xA409, 3, 1, "exif:Saturation", nullptr, FALSE, FALSE),
    ExifRow(0xA40A, 3, 1, "exif:Sharpness", nullptr, FALSE, FALSE),
    ExifRow(0xA40B, 3, 1, "exif:DeviceSettingDescription", nullptr, FALSE, FALSE),
    ExifRow(0xA40C, 3, 1, "exif:SubjectDistanceRange", nullptr, FALSE, FALSE),
    ExifRow(0xA420, 2, 1, "exif:ImageUniqueID", nullptr, FALSE, FALSE),
    ExifRow(0xA431, 2, 1, "aux:SerialNumber", nullptr, FALSE, FALSE),
    ExifRow(0xA434, 2, 1, "aux:Lens", nullptr, FALSE, FALSE),
    ExifRow(0xB000, 1, 0, "exif:GPSVersionID", nullptr, FALSE, FALSE),
    ExifRow(0xB001, 2, 0, "exif:GPSLatitude", nullptr, FALSE, FALSE),
    ExifRow(0xB002, 5, 0, "exif:GPSLatitude", nullptr, FALSE, FALSE),
    ExifRow(0xB003, 2, 0, "exif:GPSLongitude", nullptr, FALSE, FALSE),
    ExifRow(0xB004, 5, 0, "exif:GPSLongitude", nullptr, FALSE, FALSE),
    ExifRow(0xB005, 1, 0, "exif:GPSAltitudeRef", nullptr, FALSE, FALSE),
    ExifRow(0xB006, 5, 0, "exif:GPSAltitude", nullptr, FALSE, FALSE),
    ExifRow(0xB007, 5, 0, "exif:GPSTimeStamp", nullptr, FALSE, FALSE),
    ExifRow(0xB01D, 2, 0, "exif:GPSTimeStamp", nullptr, FALSE, FALSE),
    ExifRow(0xB008, 2, 0, "exif:GPSSatellites", nullptr, FALSE, FALSE),
    ExifRow(0xB009, 2, 0, "exif:GPSStatus", nullptr, FALSE, FALSE),
    ExifRow(0xB00A, 2, 0, "exif:GPSMeasureMode", nullptr, FALSE, FALSE),
    ExifRow(0xB00B, 5, 0, "exif:GPSDOP", nullptr, FALSE, FALSE),
    ExifRow(0xB00C, 2, 0, "exif:GPSSpeedRef", nullptr, FALSE, FALSE),
    ExifRow(0xB00D, 5, 0, "exif:GPSSpeed", nullptr, FALSE, FALSE),
    ExifRow(0xB00E, 2, 0, "exif:GPSTrackRef", nullptr, FALSE, FALSE),
    ExifRow(0xB00F, 5, 0, "exif:GPSTrack", nullptr, FALSE, FALSE),
    ExifRow(0xB010, 2, 0, "exif:GPSImgDirectionRef", nullptr, FALSE, FALSE),
    ExifRow(0xB011, 5, 0, "exif:GPSImgDirection", nullptr, FALSE, FALSE),
    ExifRow(0xB012, 2, 0, "exif:GPSMapDatum", nullptr, FALSE, FALSE),
    ExifRow(0xB013, 2, 0, "exif:GPSDestLatitude", nullptr, FALSE, FALSE),
    ExifRow(0xB014, 5, 0, "exif:GPSDestLatitude", nullptr, FALSE, FALSE),
    ExifRow(0xB015, 2, 0, "exif:GPSDestLongitude", nullptr, FALSE, FALSE),
    ExifRow(0xB016, 5, 0, "exif:GPSDestLongitude", nullptr, FALSE, FALSE),
    ExifRow(0xB017, 2, 0, "exif:GPSDestBearingRef", nullptr, FALSE, FALSE),
    ExifRow(0xB018, 5, 0, "exif:GPSDestBearing", nullptr, FALSE, FALSE),
    ExifRow(0xB019, 2, 0, "exif:GPSDestDistanceRef", nullptr, FALSE, FALSE),
    ExifRow(0xB01A, 5, 0, "exif:GPSDestDistance", nullptr, FALSE, FALSE),
    ExifRow(0xB01B, 2, 0, "exif:GPSProcessingMethod", nullptr, FALSE, FALSE),
    ExifRow(0xB01C, 2, 0, "exif:GPSAreaInformation", nullptr, FALSE, FALSE),
    ExifRow(0xB01E, 3, 0, "exif:GPSDifferential", nullptr, FALSE, FALSE),
}, ExifKey);

template <typename Row, std::size_t N, typename KeyOf>
constexpr bool KeysAreUnique(const std::array<Row, N>& rows, KeyOf keyOf)
{
    for (std::size_t i = 1; i < N; ++i)
        if (keyOf(rows[i - 1]) == keyOf(rows[i]))
            return false;
    return true;
}

static_assert(KeysAreUnique(kOwnFieldRows, OwnFieldKey));
static_assert(KeysAreUnique(kIptcRows, IptcKey));
static_assert(KeysAreUnique(kExifRows, ExifKey));

template <typename Row, std::size_t N, typename Key, typename KeyOf>
const Row* FindByKey(const std::array<Row, N>& rows, Key key, KeyOf keyOf)
{
    auto hit = std::lower_bound(rows.begin(), rows.end(), key,
                                [&](const Row& row, Key wanted) { return keyOf(row) < wanted; });
    return hit != rows.end() && keyOf(*hit) == key ? &*hit : nullptr;
}

} // namespace

std::span<const OwnFieldXmpMapping> OwnFieldXmpMap() { return kOwnFieldRows; }
std::span<const IptcXmpMapping> IptcXmpMap() { return kIptcRows; }
std::span<const ContactInfoParentMapping> ContactInfoParentMap() { return kContactInfoParentRows; }
std::span<const ExifXmpMapping> ExifXmpMap() { return kExifRows; }

const OwnFieldXmpMapping* FindOwnFieldXmpMapping(std::uint32_t fieldNumber)
{
    return FindByKey(kOwnFieldRows, fieldNumber, OwnFieldKey);
}

const IptcXmpMapping* FindIptcXmpMapping(std::uint16_t record, std::uint16_t dataset)
{
    return FindByKey(kIptcRows, IptcXmpKey(record, dataset), IptcKey);
}

const ExifXmpMapping* FindExifXmpMapping(std::uint16_t tag)
{
    return FindByKey(kExifRows, tag, ExifKey);
}

const ContactInfoParentMapping* FindContactInfoParent(std::uint16_t record, std::uint16_t dataset)
{
    for (const ContactInfoParentMapping& row : kContactInfoParentRows)
        if (row.record == record && row.dataset == dataset)
            return &row;
    return nullptr;
}

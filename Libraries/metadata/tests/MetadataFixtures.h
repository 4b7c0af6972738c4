#pragma once
// Builders of the metadata the tests read, and a reader of XMP values: TIFF blocks with a first, an EXIF
// and a GPS directory, IPTC-IIM blocks, and JPEG files that carry them in
// APP1, APP13 and COM segments around a tiny baseline image (8 x 8 grey).
#include "metadata/xmp/XmpPacket.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace metadata_fixtures {

struct TiffValue {
    std::uint16_t tag;
    std::uint16_t type;
    std::vector<std::uint32_t> numbers;   // SHORT, LONG, BYTE; rationals as pairs
    std::string bytes;                    // ASCII (terminator added), UNDEFINED
};

inline TiffValue Ascii(std::uint16_t tag, const std::string& text) { return {tag, 2, {}, text + '\0'}; }
inline TiffValue Short(std::uint16_t tag, std::vector<std::uint32_t> values) { return {tag, 3, values, {}}; }
inline TiffValue Long(std::uint16_t tag, std::vector<std::uint32_t> values) { return {tag, 4, values, {}}; }
inline TiffValue Byte(std::uint16_t tag, std::vector<std::uint32_t> values) { return {tag, 1, values, {}}; }
inline TiffValue Rational(std::uint16_t tag, std::vector<std::uint32_t> pairs) { return {tag, 5, pairs, {}}; }
inline TiffValue Undefined(std::uint16_t tag, const std::string& bytes) { return {tag, 7, {}, bytes}; }

class TiffWriter {
public:
    explicit TiffWriter(bool little) : m_little(little) {}

    // push_back rather than an insert of a list, which GCC 12 at -O3 warns
    // about without cause.
    void Put16(std::vector<BYTE>& out, std::uint32_t v) const { PutBytes(out, v, 2); }
    void Put32(std::vector<BYTE>& out, std::uint32_t v) const { PutBytes(out, v, 4); }
    void PutBytes(std::vector<BYTE>& out, std::uint32_t v, int size) const
    {
        for (int i = 0; i < size; ++i)
            out.push_back(static_cast<BYTE>(v >> (8 * (m_little ? i : size - 1 - i))));
    }
    std::vector<BYTE> ValueBytes(const TiffValue& value) const
    {
        std::vector<BYTE> out;
        if (!value.bytes.empty())
            out.assign(value.bytes.begin(), value.bytes.end());
        for (std::uint32_t n : value.numbers) {
            if (value.type == 3)
                Put16(out, n);
            else if (value.type == 1)
                out.push_back(BYTE(n));
            else
                Put32(out, n);
        }
        return out;
    }
    static std::uint32_t Count(const TiffValue& value)
    {
        if (!value.bytes.empty())
            return static_cast<std::uint32_t>(value.bytes.size());
        return static_cast<std::uint32_t>(value.type == 5 || value.type == 10 ? value.numbers.size() / 2 : value.numbers.size());
    }
    // Writes one directory at the end of `out` (values after it); answers
    // the offsets of the entries' value fields by tag, so that pointers can
    // be patched.
    void WriteDirectory(std::vector<BYTE>& out, const std::vector<TiffValue>& values,
                        std::vector<std::pair<std::uint16_t, std::size_t>>& valueFields) const
    {
        const std::size_t start = out.size();
        Put16(out, static_cast<std::uint32_t>(values.size()));
        std::size_t dataAt = start + 2 + 12 * values.size() + 4;
        std::vector<BYTE> data;
        for (const TiffValue& value : values) {
            Put16(out, value.tag);
            Put16(out, value.type);
            Put32(out, Count(value));
            std::vector<BYTE> bytes = ValueBytes(value);
            valueFields.emplace_back(value.tag, out.size());
            if (bytes.size() <= 4) {
                bytes.resize(4);
                out.insert(out.end(), bytes.begin(), bytes.end());
            } else {
                Put32(out, static_cast<std::uint32_t>(dataAt + data.size()));
                data.insert(data.end(), bytes.begin(), bytes.end());
                if (data.size() & 1)
                    data.push_back(0);
            }
        }
        Put32(out, 0);  // no next directory
        out.insert(out.end(), data.begin(), data.end());
    }
    void Patch32(std::vector<BYTE>& out, std::size_t at, std::uint32_t v) const
    {
        std::vector<BYTE> bytes;
        Put32(bytes, v);
        std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    }

private:
    bool m_little;
};

// A TIFF block; pointers to the EXIF and GPS directories are added to the
// first directory when those are not empty.
inline std::vector<BYTE> BuildTiff(bool little, std::vector<TiffValue> first, const std::vector<TiffValue>& exif = {},
                                   const std::vector<TiffValue>& gps = {})
{
    const TiffWriter writer(little);
    if (!exif.empty())
        first.push_back(Long(0x8769, {0}));
    if (!gps.empty())
        first.push_back(Long(0x8825, {0}));
    std::vector<BYTE> out = {BYTE(little ? 'I' : 'M'), BYTE(little ? 'I' : 'M')};
    writer.Put16(out, 42);
    writer.Put32(out, 8);
    std::vector<std::pair<std::uint16_t, std::size_t>> fields;
    writer.WriteDirectory(out, first, fields);
    for (const auto& [tag, at] : fields) {
        const std::vector<TiffValue>* sub = tag == 0x8769 ? &exif : tag == 0x8825 ? &gps : nullptr;
        if (!sub || sub->empty())
            continue;
        writer.Patch32(out, at, static_cast<std::uint32_t>(out.size()));
        std::vector<std::pair<std::uint16_t, std::size_t>> ignored;
        writer.WriteDirectory(out, *sub, ignored);
    }
    return out;
}

struct IptcDataset {
    int record;
    int dataset;
    std::string value;
};

inline std::vector<BYTE> BuildIptc(const std::vector<IptcDataset>& datasets)
{
    std::vector<BYTE> out;
    for (const IptcDataset& d : datasets) {
        out.insert(out.end(), {0x1C, BYTE(d.record), BYTE(d.dataset), BYTE(d.value.size() >> 8), BYTE(d.value.size())});
        out.insert(out.end(), d.value.begin(), d.value.end());
    }
    return out;
}

// An 8 x 8 grey baseline JPEG without APP segments.
inline std::vector<BYTE> TinyJpeg()
{
    return {
        0xff, 0xd8, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x10, 0x0b, 0x0c, 0x0e, 0x0c, 0x0a, 0x10, 0x0e, 0x0d, 0x0e, 0x12,
        0x11, 0x10, 0x13, 0x18, 0x28, 0x1a, 0x18, 0x16, 0x16, 0x18, 0x31, 0x23, 0x25, 0x1d, 0x28, 0x3a, 0x33, 0x3d,
        0x3c, 0x39, 0x33, 0x38, 0x37, 0x40, 0x48, 0x5c, 0x4e, 0x40, 0x44, 0x57, 0x45, 0x37, 0x38, 0x50, 0x6d, 0x51,
        0x57, 0x5f, 0x62, 0x67, 0x68, 0x67, 0x3e, 0x4d, 0x71, 0x79, 0x70, 0x64, 0x78, 0x5c, 0x65, 0x67, 0x63, 0xff,
        0xc0, 0x00, 0x0b, 0x08, 0x00, 0x08, 0x00, 0x08, 0x01, 0x01, 0x11, 0x00, 0xff, 0xc4, 0x00, 0x14, 0x00, 0x01,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4,
        0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0xff, 0xda, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3f, 0x00, 0x3f, 0xff, 0xd9};
}

inline void AppendSegment(std::vector<BYTE>& out, BYTE marker, const std::string& header, const std::vector<BYTE>& body)
{
    const std::size_t length = 2 + header.size() + body.size();
    out.insert(out.end(), {0xFF, marker, BYTE(length >> 8), BYTE(length)});
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), body.begin(), body.end());
}

// The tiny JPEG with the given metadata segments after SOI; empty parts are
// left out.
inline std::vector<BYTE> BuildJpeg(const std::vector<BYTE>& tiff, const std::vector<BYTE>& iptc = {},
                                   const std::string& xmp = {}, const std::string& comment = {})
{
    const std::vector<BYTE> image = TinyJpeg();
    std::vector<BYTE> out(image.begin(), image.begin() + 2);
    if (!tiff.empty())
        AppendSegment(out, 0xE1, std::string("Exif\0\0", 6), tiff);
    if (!xmp.empty())
        AppendSegment(out, 0xE1, std::string("http://ns.adobe.com/xap/1.0/\0", 29),
                      std::vector<BYTE>(xmp.begin(), xmp.end()));
    if (!iptc.empty()) {
        std::vector<BYTE> resource = {'8', 'B', 'I', 'M', 0x04, 0x04, 0, 0, BYTE(iptc.size() >> 24),
                                      BYTE(iptc.size() >> 16), BYTE(iptc.size() >> 8), BYTE(iptc.size())};
        resource.insert(resource.end(), iptc.begin(), iptc.end());
        if (resource.size() & 1)
            resource.push_back(0);
        AppendSegment(out, 0xED, std::string("Photoshop 3.0\0", 14), resource);
    }
    if (!comment.empty())
        AppendSegment(out, 0xFE, {}, std::vector<BYTE>(comment.begin(), comment.end()));
    out.insert(out.end(), image.begin() + 2, image.end());
    return out;
}

// The values of an XMP property of a packet, array items joined with "|";
// empty when it has none, "<unreadable>" when the packet does not parse.
inline std::string XmpPropertyValues(const std::string& packet, const std::string& path)
{
    std::vector<XmpProperty> properties;
    if (ReadXmpProperties(packet, properties) != XmpParseResult::kParsed)
        return "<unreadable>";
    std::string values;
    for (const XmpProperty& p : properties)
        if (p.path == path || p.path.rfind(path + "[", 0) == 0)
            values += (values.empty() ? "" : "|") + p.value;
    return values;
}

}  // namespace metadata_fixtures

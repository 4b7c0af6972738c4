#include "metawrite/JpegContainer.h"

#include "metawrite/PhotoshopResources.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

enum class SegmentKind { kOther, kExif, kXmp, kExtendedXmp, kIptc, kIcc, kComment };

struct Segment {
    std::uint8_t marker;
    ByteBlock body;   // after the length field
    SegmentKind kind;
};

const std::string kExifHeader("Exif\0\0", 6);
const std::string kXmpHeader("http://ns.adobe.com/xap/1.0/\0", 29);
const std::string kExtendedXmpHeader("http://ns.adobe.com/xmp/extension/\0", 35);
const std::string kPhotoshopHeader("Photoshop 3.0\0", 14);
const std::string kIccHeader("ICC_PROFILE\0", 12);
constexpr std::size_t kMaxBody = 65533;
constexpr std::size_t kExtendedChunk = 65400;
constexpr std::size_t kIccChunk = kMaxBody - 14;

bool StartsWith(const ByteBlock& body, const std::string& header)
{
    return body.size() >= header.size() && std::equal(header.begin(), header.end(), body.begin());
}

SegmentKind KindOf(std::uint8_t marker, const ByteBlock& body)
{
    if (marker == 0xE1 && StartsWith(body, kExifHeader))
        return SegmentKind::kExif;
    if (marker == 0xE1 && StartsWith(body, kXmpHeader))
        return SegmentKind::kXmp;
    if (marker == 0xE1 && StartsWith(body, kExtendedXmpHeader))
        return SegmentKind::kExtendedXmp;
    if (marker == 0xED && StartsWith(body, kPhotoshopHeader))
        return SegmentKind::kIptc;
    if (marker == 0xE2 && StartsWith(body, kIccHeader) && body.size() >= 14)
        return SegmentKind::kIcc;
    if (marker == 0xFE)
        return SegmentKind::kComment;
    return SegmentKind::kOther;
}

// The segments between SOI and SOS, and the bytes from SOS on.
bool Split(const ByteBlock& file, std::vector<Segment>& segments, ByteBlock& scan)
{
    if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8)
        return false;
    std::size_t at = 2;
    for (;;) {
        if (at >= file.size() || file[at] != 0xFF)
            return false;
        while (at < file.size() && file[at] == 0xFF)
            ++at;
        if (at >= file.size())
            return false;
        const std::uint8_t marker = file[at++];
        if (marker == 0xDA) {
            scan.assign(file.begin() + static_cast<std::ptrdiff_t>(at - 2), file.end());
            return true;
        }
        if (marker == 0xD9 || marker == 0xD8 || marker == 0x00)
            return false;
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            segments.push_back({marker, {}, SegmentKind::kOther});
            continue;
        }
        if (file.size() - at < 2)
            return false;
        const std::size_t length = std::size_t{file[at]} << 8 | file[at + 1];
        if (length < 2 || length > file.size() - at)
            return false;
        ByteBlock body(file.begin() + static_cast<std::ptrdiff_t>(at + 2),
                       file.begin() + static_cast<std::ptrdiff_t>(at + length));
        const SegmentKind kind = KindOf(marker, body);
        segments.push_back({marker, std::move(body), kind});
        at += length;
    }
}

void PutSegment(ByteBlock& out, const Segment& segment)
{
    out.insert(out.end(), {0xFF, segment.marker});
    if ((segment.marker >= 0xD0 && segment.marker <= 0xD7) || segment.marker == 0x01)
        return;
    const std::size_t length = segment.body.size() + 2;
    out.insert(out.end(), {static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
    out.insert(out.end(), segment.body.begin(), segment.body.end());
}

ByteBlock WithHeader(const std::string& header, const std::uint8_t* data, std::size_t size)
{
    ByteBlock body(header.begin(), header.end());
    body.insert(body.end(), data, data + size);
    return body;
}

std::string HexDigest(const ByteBlock& bytes)
{
    std::string text;
    char digits[3];
    for (std::uint8_t b : Md5Digest(bytes)) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        text += digits;
    }
    return text;
}

// The segments of the kind for the new block; false when it does not fit.
bool SegmentsFor(SegmentKind kind, const ByteBlock& block, const std::vector<Segment>& old,
                 std::vector<Segment>& out)
{
    // An empty block removes the kind; the Photoshop resources besides IPTC stay.
    if (block.empty() && kind != SegmentKind::kIptc)
        return true;
    switch (kind) {
    case SegmentKind::kExif:
        if (block.size() + kExifHeader.size() > kMaxBody)
            return false;
        out.push_back({0xE1, WithHeader(kExifHeader, block.data(), block.size()), kind});
        return true;
    case SegmentKind::kXmp: {
        if (block.size() + kXmpHeader.size() <= kMaxBody) {
            out.push_back({0xE1, WithHeader(kXmpHeader, block.data(), block.size()), kind});
            return true;
        }
        // The whole packet goes into the extended part; the standard packet
        // only names it.
        const std::string digest = HexDigest(block);
        const std::string standard =
            "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
            "<rdf:Description rdf:about=\"\" xmlns:xmpNote=\"http://ns.adobe.com/xmp/note/\" xmpNote:HasExtendedXMP=\"" +
            digest + "\"/></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
        out.push_back({0xE1, WithHeader(kXmpHeader, reinterpret_cast<const std::uint8_t*>(standard.data()),
                                        standard.size()),
                       kind});
        if (block.size() > 0xFFFFFFFFu)
            return false;
        for (std::size_t offset = 0; offset < block.size(); offset += kExtendedChunk) {
            const std::size_t size = std::min(kExtendedChunk, block.size() - offset);
            ByteBlock body(kExtendedXmpHeader.begin(), kExtendedXmpHeader.end());
            body.insert(body.end(), digest.begin(), digest.end());
            for (std::uint32_t value : {static_cast<std::uint32_t>(block.size()), static_cast<std::uint32_t>(offset)})
                body.insert(body.end(), {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                                         static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
            body.insert(body.end(), block.begin() + static_cast<std::ptrdiff_t>(offset),
                        block.begin() + static_cast<std::ptrdiff_t>(offset + size));
            out.push_back({0xE1, std::move(body), SegmentKind::kExtendedXmp});
        }
        return true;
    }
    case SegmentKind::kIptc: {
        std::vector<PhotoshopResource> resources;
        for (const Segment& segment : old)
            if (segment.kind == SegmentKind::kIptc &&
                !ReadPhotoshopResources(segment.body.data() + kPhotoshopHeader.size(),
                                        segment.body.size() - kPhotoshopHeader.size(), resources))
                return false;   // resources we cannot read are not dropped silently
        SetIptcResources(resources, block);
        if (resources.empty())
            return true;
        const ByteBlock data = WritePhotoshopResources(resources);
        if (data.size() + kPhotoshopHeader.size() > kMaxBody)
            return false;
        out.push_back({0xED, WithHeader(kPhotoshopHeader, data.data(), data.size()), kind});
        return true;
    }
    case SegmentKind::kIcc: {
        const std::size_t count = (block.size() + kIccChunk - 1) / kIccChunk;
        if (count > 255)
            return false;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t offset = i * kIccChunk;
            ByteBlock body(kIccHeader.begin(), kIccHeader.end());
            body.push_back(static_cast<std::uint8_t>(i + 1));
            body.push_back(static_cast<std::uint8_t>(count));
            body.insert(body.end(), block.begin() + static_cast<std::ptrdiff_t>(offset),
                        block.begin() + static_cast<std::ptrdiff_t>(std::min(block.size(), offset + kIccChunk)));
            out.push_back({0xE2, std::move(body), kind});
        }
        return true;
    }
    case SegmentKind::kComment:
        if (block.size() > kMaxBody)
            return false;
        if (!block.empty())
            out.push_back({0xFE, block, kind});
        return true;
    default:
        return false;
    }
}

bool IsMetadata(SegmentKind kind)
{
    return kind != SegmentKind::kOther;
}

// The edit's block of the segment kind, or null when the edit leaves it.
const std::optional<ByteBlock>* EditOf(const MetadataEdit& edit, SegmentKind kind)
{
    switch (kind) {
    case SegmentKind::kExif: return &edit.exif;
    case SegmentKind::kXmp:
    case SegmentKind::kExtendedXmp: return &edit.xmp;
    case SegmentKind::kIptc: return &edit.iptc;
    case SegmentKind::kIcc: return &edit.icc;
    case SegmentKind::kComment: return &edit.comment;
    default: return nullptr;
    }
}

}  // namespace

bool ReadJpegContainer(const ByteBlock& file, MetadataEdit& found, ByteBlock& payload)
{
    std::vector<Segment> segments;
    ByteBlock scan;
    if (!Split(file, segments, scan))
        return false;
    payload.clear();
    ByteBlock extended;
    std::map<int, ByteBlock> iccChunks;
    std::vector<PhotoshopResource> resources;
    for (const Segment& s : segments) {
        switch (s.kind) {
        case SegmentKind::kOther:
            PutSegment(payload, s);
            break;
        case SegmentKind::kExif:
            if (!found.exif)
                found.exif = ByteBlock(s.body.begin() + 6, s.body.end());
            break;
        case SegmentKind::kXmp:
            if (!found.xmp)
                found.xmp = ByteBlock(s.body.begin() + 29, s.body.end());
            break;
        case SegmentKind::kExtendedXmp:
            if (s.body.size() > 35 + 40)
                extended.insert(extended.end(), s.body.begin() + 35 + 40, s.body.end());
            break;
        case SegmentKind::kIptc:
            if (!ReadPhotoshopResources(s.body.data() + 14, s.body.size() - 14, resources))
                return false;
            break;
        case SegmentKind::kIcc:
            iccChunks[s.body[12]].insert(iccChunks[s.body[12]].end(), s.body.begin() + 14, s.body.end());
            break;
        case SegmentKind::kComment:
            if (!found.comment)
                found.comment = s.body;
            break;
        }
    }
    // A packet split into an extended part is the extended part as a whole.
    if (!extended.empty())
        found.xmp = extended;
    if (const ByteBlock iptc = IptcOfResources(resources); !iptc.empty())
        found.iptc = iptc;
    if (!iccChunks.empty()) {
        found.icc.emplace();
        for (const auto& [sequence, chunk] : iccChunks)
            found.icc->insert(found.icc->end(), chunk.begin(), chunk.end());
    }
    payload.insert(payload.end(), scan.begin(), scan.end());
    return true;
}

bool RewriteJpegContainer(const ByteBlock& file, const MetadataEdit& edit, ByteBlock& out)
{
    std::vector<Segment> segments;
    ByteBlock scan;
    if (!Split(file, segments, scan))
        return false;

    // Each edited kind goes where its first segment was; kinds new to the
    // file go after the leading APP0 (JFIF) segments, EXIF first.
    const SegmentKind order[] = {SegmentKind::kExif, SegmentKind::kXmp, SegmentKind::kIcc, SegmentKind::kIptc,
                                 SegmentKind::kComment};
    std::map<SegmentKind, std::vector<Segment>> fresh;
    for (SegmentKind kind : order)
        if (const auto* block = EditOf(edit, kind); block && *block && !SegmentsFor(kind, **block, segments, fresh[kind]))
            return false;

    std::vector<Segment> result;
    std::map<SegmentKind, bool> placed;
    auto place = [&](SegmentKind kind) {
        if (kind == SegmentKind::kExtendedXmp)
            kind = SegmentKind::kXmp;
        if (placed[kind])
            return;
        placed[kind] = true;
        result.insert(result.end(), fresh[kind].begin(), fresh[kind].end());
    };
    std::size_t leading = 0;
    while (leading < segments.size() && segments[leading].marker == 0xE0)
        result.push_back(segments[leading++]);
    const std::size_t insertAt = result.size();
    for (std::size_t i = leading; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        const auto* block = EditOf(edit, s.kind);
        if (!IsMetadata(s.kind) || !block || !*block)
            result.push_back(s);
        else
            place(s.kind);
    }
    std::vector<Segment> added;
    for (SegmentKind kind : order) {
        const auto* block = EditOf(edit, kind);
        if (*block && !placed[kind]) {
            placed[kind] = true;
            added.insert(added.end(), fresh[kind].begin(), fresh[kind].end());
        }
    }
    result.insert(result.begin() + static_cast<std::ptrdiff_t>(insertAt), added.begin(), added.end());

    out.assign({0xFF, 0xD8});
    for (const Segment& s : result)
        PutSegment(out, s);
    out.insert(out.end(), scan.begin(), scan.end());
    return true;
}

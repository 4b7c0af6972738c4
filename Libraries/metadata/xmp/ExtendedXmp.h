#pragma once
// Extended XMP: a packet too large for one JPEG segment is split into a
// standard packet and an extended packet carried in chunks (APP1
// "http://ns.adobe.com/xmp/extension/"), named by the 32-character digest
// the standard packet gives in xmpNote:HasExtendedXMP.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Collects the chunks of the extended packets of one stream.
class ExtendedXmpChunks {
public:
    // At most this many bytes are kept for one extended packet, and at most
    // kMaxPackets packets are collected.
    static constexpr std::uint32_t kMaxPacketBytes = 16u << 20;
    static constexpr std::size_t kMaxPackets = 4;

    // The payload after the segment's name: digest (32), full length (4,
    // big-endian), offset (4, big-endian), then the chunk. Chunks that do
    // not fit their packet are ignored.
    void AddChunk(std::string_view payload);
    // The extended packet of the digest when all of its bytes arrived, else
    // empty.
    std::string Packet(const std::string& digest) const;

private:
    struct Collected {
        std::string bytes;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pieces;   // offset, length
    };
    std::map<std::string, Collected> m_packets;
};

// The digest named by xmpNote:HasExtendedXMP in a standard packet, or empty.
std::string ExtendedXmpDigest(std::string_view packet);
// The standard packet with the extended packet's rdf:Description elements
// added into its rdf:RDF, so that one packet holds every property; the
// standard packet unchanged when either has no rdf:RDF.
std::string JoinExtendedXmp(const std::string& standard, const std::string& extended);

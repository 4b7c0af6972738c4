#include "metadata/xmp/ExtendedXmp.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::size_t kDigestLength = 32;

std::uint32_t Big32(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<unsigned char>(bytes[at + 3]);
}

bool IsDigest(std::string_view text)
{
    return text.size() == kDigestLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

void ExtendedXmpChunks::AddChunk(std::string_view payload)
{
    if (payload.size() < kDigestLength + 8)
        return;
    const std::string digest(payload.substr(0, kDigestLength));
    const std::uint32_t fullLength = Big32(payload, kDigestLength);
    const std::uint32_t offset = Big32(payload, kDigestLength + 4);
    const std::string_view chunk = payload.substr(kDigestLength + 8);
    if (!IsDigest(digest) || fullLength == 0 || fullLength > kMaxPacketBytes || offset > fullLength ||
        chunk.size() > fullLength - offset)
        return;
    auto found = m_packets.find(digest);
    if (found == m_packets.end()) {
        if (m_packets.size() >= kMaxPackets)
            return;
        found = m_packets.emplace(digest, Collected{std::string(fullLength, '\0'), {}}).first;
    }
    Collected& packet = found->second;
    if (packet.bytes.size() != fullLength)
        return;  // a chunk that disagrees about the length
    std::copy(chunk.begin(), chunk.end(), packet.bytes.begin() + offset);
    packet.pieces.emplace_back(offset, static_cast<std::uint32_t>(chunk.size()));
}

std::string ExtendedXmpChunks::Packet(const std::string& digest) const
{
    const auto found = m_packets.find(digest);
    if (found == m_packets.end())
        return {};
    // Complete when the pieces, in order of offset, leave no gap.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pieces = found->second.pieces;
    std::sort(pieces.begin(), pieces.end());
    std::uint64_t covered = 0;
    for (const auto& [offset, length] : pieces) {
        if (offset > covered)
            return {};
        covered = std::max<std::uint64_t>(covered, static_cast<std::uint64_t>(offset) + length);
    }
    return covered == found->second.bytes.size() ? found->second.bytes : std::string();
}

std::string ExtendedXmpDigest(std::string_view packet)
{
    const std::size_t name = packet.find("HasExtendedXMP");
    if (name == std::string_view::npos)
        return {};
    // As an attribute (HasExtendedXMP="...") or an element (>...<).
    const std::size_t start = packet.find_first_of("\"'>", name);
    if (start == std::string_view::npos || start + 1 + kDigestLength > packet.size())
        return {};
    const std::string_view digest = packet.substr(start + 1, kDigestLength);
    return IsDigest(digest) ? std::string(digest) : std::string();
}

std::string JoinExtendedXmp(const std::string& standard, const std::string& extended)
{
    const std::size_t standardEnd = standard.rfind("</rdf:RDF>");
    const std::size_t rdf = extended.find("<rdf:RDF");
    const std::size_t rdfOpenEnd = rdf == std::string::npos ? rdf : extended.find('>', rdf);
    const std::size_t extendedEnd = extended.rfind("</rdf:RDF>");
    if (standardEnd == std::string::npos || rdfOpenEnd == std::string::npos || extendedEnd == std::string::npos ||
        extendedEnd < rdfOpenEnd)
        return standard;
    return standard.substr(0, standardEnd) + extended.substr(rdfOpenEnd + 1, extendedEnd - rdfOpenEnd - 1) +
           standard.substr(standardEnd);
}

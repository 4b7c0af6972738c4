#include "metadata/xmp/XmpPacketCheck.h"

namespace {

// The position just past `terminator` from `from`, or npos.
std::size_t PastTerminator(std::string_view packet, std::size_t from, std::string_view terminator)
{
    const std::size_t at = packet.find(terminator, from);
    return at == std::string_view::npos ? at : at + terminator.size();
}

// The position of the '>' that ends the tag beginning at `from`, skipping
// quoted attribute values; npos when the tag does not end.
std::size_t TagEnd(std::string_view packet, std::size_t from)
{
    char quote = 0;
    for (std::size_t i = from; i < packet.size(); ++i) {
        const char c = packet[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

XmpPacketVerdict CheckXmpPacket(std::string_view packet)
{
    int depth = 0;
    std::size_t at = packet.find('<');
    while (at != std::string_view::npos) {
        const std::string_view rest = packet.substr(at);
        std::size_t next;
        if (rest.starts_with("<!--")) {
            next = PastTerminator(packet, at + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            next = PastTerminator(packet, at + 9, "]]>");
        } else if (rest.starts_with("<!")) {
            return XmpPacketVerdict::kDeclaration;
        } else if (rest.starts_with("<?")) {
            next = PastTerminator(packet, at + 2, "?>");
        } else {
            const std::size_t end = TagEnd(packet, at + 1);
            if (end == std::string_view::npos)
                return XmpPacketVerdict::kUnclosed;
            if (rest.starts_with("</"))
                --depth;
            else if (packet[end - 1] != '/' && ++depth > kMaxXmpNesting)
                return XmpPacketVerdict::kTooDeep;
            next = end + 1;
        }
        if (next == std::string_view::npos)
            return XmpPacketVerdict::kUnclosed;
        at = packet.find('<', next);
    }
    return XmpPacketVerdict::kAccepted;
}

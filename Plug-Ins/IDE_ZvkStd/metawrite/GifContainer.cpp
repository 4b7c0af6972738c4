#include "metawrite/GifContainer.h"

#include <algorithm>
#include <cstring>

namespace {

const char kXmpApplication[] = "XMP DataXMP";   // 11 bytes
constexpr std::size_t kTrailerSize = 258;

enum class BlockKind { kOther, kXmp, kComment };

struct Block {
    std::size_t start, end;   // in the file
    BlockKind kind;
};

// The position after a chain of sub-blocks starting at `at`, or 0.
std::size_t SkipSubBlocks(const ByteBlock& file, std::size_t at)
{
    while (at < file.size()) {
        const std::size_t length = file[at];
        if (length == 0)
            return at + 1;
        at += 1 + length;
    }
    return 0;
}

// The XMP trailer: 0x01, then 0xFF down to 0x00, then the terminator.
ByteBlock XmpTrailer()
{
    ByteBlock trailer{0x01};
    for (int value = 0xFF; value >= 0; --value)
        trailer.push_back(static_cast<std::uint8_t>(value));
    trailer.push_back(0);
    return trailer;
}

bool Split(const ByteBlock& file, std::size_t& headerEnd, std::vector<Block>& blocks)
{
    if (file.size() < 13 || (std::memcmp(file.data(), "GIF87a", 6) != 0 && std::memcmp(file.data(), "GIF89a", 6) != 0))
        return false;
    headerEnd = 13;
    if (file[10] & 0x80)
        headerEnd += 3u << ((file[10] & 7) + 1);
    std::size_t at = headerEnd;
    while (at < file.size()) {
        const std::size_t start = at;
        if (file[at] == 0x3B) {
            blocks.push_back({start, at + 1, BlockKind::kOther});
            return at + 1 == file.size();   // trailing bytes would be lost by a rewrite
        }
        if (file[at] == 0x21) {
            if (file.size() - at < 3)
                return false;
            const std::uint8_t label = file[at + 1];
            BlockKind kind = BlockKind::kOther;
            if (label == 0xFE)
                kind = BlockKind::kComment;
            else if (label == 0xFF && file[at + 2] == 11 && file.size() - at >= 14 &&
                     std::memcmp(&file[at + 3], kXmpApplication, 11) == 0)
                kind = BlockKind::kXmp;
            const std::size_t end = SkipSubBlocks(file, at + 2);
            if (end == 0)
                return false;
            blocks.push_back({start, end, kind});
            at = end;
            continue;
        }
        if (file[at] == 0x2C) {
            if (file.size() - at < 11)
                return false;
            std::size_t data = at + 10;
            if (file[at + 9] & 0x80)
                data += 3u << ((file[at + 9] & 7) + 1);
            const std::size_t end = data < file.size() ? SkipSubBlocks(file, data + 1) : 0;
            if (end == 0)
                return false;
            blocks.push_back({start, end, BlockKind::kOther});
            at = end;
            continue;
        }
        return false;
    }
    return false;
}

bool XmpOf(const ByteBlock& file, const Block& block, ByteBlock& xmp)
{
    const std::size_t begin = block.start + 14;
    if (block.end < begin + kTrailerSize)
        return false;
    const ByteBlock trailer = XmpTrailer();
    if (!std::equal(trailer.begin(), trailer.end(), file.begin() + static_cast<std::ptrdiff_t>(block.end - kTrailerSize)))
        return false;
    xmp.assign(file.begin() + static_cast<std::ptrdiff_t>(begin),
               file.begin() + static_cast<std::ptrdiff_t>(block.end - kTrailerSize));
    return true;
}

ByteBlock CommentOf(const ByteBlock& file, const Block& block)
{
    ByteBlock text;
    for (std::size_t at = block.start + 2; at < block.end && file[at] != 0; at += 1 + file[at])
        text.insert(text.end(), file.begin() + static_cast<std::ptrdiff_t>(at + 1),
                    file.begin() + static_cast<std::ptrdiff_t>(at + 1 + file[at]));
    return text;
}

}  // namespace

bool ReadGifContainer(const ByteBlock& file, MetadataEdit& found, ByteBlock& payload)
{
    std::size_t headerEnd = 0;
    std::vector<Block> blocks;
    if (!Split(file, headerEnd, blocks))
        return false;
    // The version in the signature may be raised by a rewrite.
    payload.assign(file.begin() + 6, file.begin() + static_cast<std::ptrdiff_t>(headerEnd));
    for (const Block& block : blocks) {
        ByteBlock bytes;
        if (block.kind == BlockKind::kXmp && !found.xmp && XmpOf(file, block, bytes))
            found.xmp = bytes;
        else if (block.kind == BlockKind::kComment && !found.comment)
            found.comment = CommentOf(file, block);
        else if (block.kind == BlockKind::kOther)
            payload.insert(payload.end(), file.begin() + static_cast<std::ptrdiff_t>(block.start),
                           file.begin() + static_cast<std::ptrdiff_t>(block.end));
    }
    return true;
}

bool RewriteGifContainer(const ByteBlock& file, const MetadataEdit& edit, ByteBlock& out)
{
    std::size_t headerEnd = 0;
    std::vector<Block> blocks;
    if (!Split(file, headerEnd, blocks))
        return false;
    out.assign(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(headerEnd));
    if ((edit.xmp || edit.comment) && std::memcmp(file.data(), "GIF87a", 6) == 0)
        std::memcpy(out.data(), "GIF89a", 6);   // extensions need the later version
    if (edit.xmp && !edit.xmp->empty()) {
        // A zero byte would end the sub-block chain inside the packet.
        if (std::find(edit.xmp->begin(), edit.xmp->end(), 0) != edit.xmp->end())
            return false;
        out.insert(out.end(), {0x21, 0xFF, 11});
        out.insert(out.end(), kXmpApplication, kXmpApplication + 11);
        out.insert(out.end(), edit.xmp->begin(), edit.xmp->end());
        const ByteBlock trailer = XmpTrailer();
        out.insert(out.end(), trailer.begin(), trailer.end());
    }
    if (edit.comment && !edit.comment->empty()) {
        out.insert(out.end(), {0x21, 0xFE});
        for (std::size_t at = 0; at < edit.comment->size(); at += 255) {
            const std::size_t size = std::min<std::size_t>(255, edit.comment->size() - at);
            out.push_back(static_cast<std::uint8_t>(size));
            out.insert(out.end(), edit.comment->begin() + static_cast<std::ptrdiff_t>(at),
                       edit.comment->begin() + static_cast<std::ptrdiff_t>(at + size));
        }
        out.push_back(0);
    }
    for (const Block& block : blocks) {
        if ((block.kind == BlockKind::kXmp && edit.xmp) || (block.kind == BlockKind::kComment && edit.comment))
            continue;
        out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(block.start),
                   file.begin() + static_cast<std::ptrdiff_t>(block.end));
    }
    return true;
}

#include "metawrite/PngContainer.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr char kXmpKey[] = "XML:com.adobe.xmp";
constexpr char kCommentKey[] = "Comment";
constexpr char kProfileName[] = "ICC Profile";
// A profile is at most this large once inflated.
constexpr uLong kMaxProfile = 64u << 20;

enum class ChunkKind { kOther, kExif, kXmp, kIcc, kComment };

struct Chunk {
    std::string type;
    ByteBlock data;
    ChunkKind kind;
};

std::uint32_t BigEndian32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::string Keyword(const ByteBlock& data)
{
    const auto end = std::find(data.begin(), data.end(), 0);
    return end == data.end() ? std::string() : std::string(data.begin(), end);
}

ChunkKind KindOf(const std::string& type, const ByteBlock& data)
{
    if (type == "eXIf")
        return ChunkKind::kExif;
    if (type == "iCCP")
        return ChunkKind::kIcc;
    if (type == "iTXt" && Keyword(data) == kXmpKey)
        return ChunkKind::kXmp;
    if ((type == "tEXt" || type == "iTXt" || type == "zTXt") && Keyword(data) == kCommentKey)
        return ChunkKind::kComment;
    return ChunkKind::kOther;
}

bool Split(const ByteBlock& file, std::vector<Chunk>& chunks)
{
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0)
        return false;
    std::size_t at = 8;
    while (at < file.size()) {
        if (file.size() - at < 12)
            return false;
        const std::uint32_t length = BigEndian32(&file[at]);
        if (length > 0x7FFFFFFFu || length > file.size() - at - 12)
            return false;
        const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               file.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const std::uint32_t crc = BigEndian32(&file[at + 8 + length]);
        if (crc32(0, &file[at + 4], length + 4) != crc)
            return false;
        ByteBlock data(file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                       file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        const ChunkKind kind = KindOf(type, data);
        chunks.push_back({type, std::move(data), kind});
        at += 12 + length;
        // Bytes after IEND would be lost by a rewrite: such files are left alone.
        if (type == "IEND")
            return at == file.size();
    }
    return false;
}

void Put32(ByteBlock& out, std::uint32_t value)
{
    out.insert(out.end(), {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                           static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}

void PutChunk(ByteBlock& out, const Chunk& chunk)
{
    Put32(out, static_cast<std::uint32_t>(chunk.data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), chunk.type.begin(), chunk.type.end());
    out.insert(out.end(), chunk.data.begin(), chunk.data.end());
    Put32(out, static_cast<std::uint32_t>(crc32(0, &out[typeAt], static_cast<uInt>(chunk.data.size() + 4))));
}

bool Inflate(const std::uint8_t* data, std::size_t size, ByteBlock& out)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    std::uint8_t buffer[16384];
    int result = Z_OK;
    out.clear();
    while (result == Z_OK) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
        if (out.size() > kMaxProfile)
            result = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}

// The text of a comment chunk; iTXt's compressed form and zTXt inflated.
bool TextOf(const Chunk& chunk, ByteBlock& text)
{
    const std::size_t keyEnd = Keyword(chunk.data).size() + 1;
    if (chunk.type == "tEXt") {
        text.assign(chunk.data.begin() + static_cast<std::ptrdiff_t>(keyEnd), chunk.data.end());
        return true;
    }
    if (chunk.type == "zTXt")
        return keyEnd + 1 <= chunk.data.size() &&
               Inflate(chunk.data.data() + keyEnd + 1, chunk.data.size() - keyEnd - 1, text);
    // iTXt: compression flag, method, language\0, translated keyword\0, text
    if (keyEnd + 2 > chunk.data.size())
        return false;
    const bool compressed = chunk.data[keyEnd] != 0;
    std::size_t at = keyEnd + 2;
    for (int field = 0; field < 2; ++field) {
        const auto end = std::find(chunk.data.begin() + static_cast<std::ptrdiff_t>(at), chunk.data.end(), 0);
        if (end == chunk.data.end())
            return false;
        at = static_cast<std::size_t>(end - chunk.data.begin()) + 1;
    }
    if (compressed)
        return Inflate(chunk.data.data() + at, chunk.data.size() - at, text);
    text.assign(chunk.data.begin() + static_cast<std::ptrdiff_t>(at), chunk.data.end());
    return true;
}

bool ChunkFor(ChunkKind kind, const ByteBlock& block, std::vector<Chunk>& out)
{
    if (block.empty())
        return true;
    switch (kind) {
    case ChunkKind::kExif:
        out.push_back({"eXIf", block, kind});
        return true;
    case ChunkKind::kXmp: {
        ByteBlock data(kXmpKey, kXmpKey + sizeof kXmpKey);
        data.insert(data.end(), {0, 0, 0, 0});
        data.insert(data.end(), block.begin(), block.end());
        out.push_back({"iTXt", std::move(data), kind});
        return true;
    }
    case ChunkKind::kIcc: {
        uLongf size = compressBound(static_cast<uLong>(block.size()));
        ByteBlock packed(size);
        if (compress2(packed.data(), &size, block.data(), static_cast<uLong>(block.size()), 9) != Z_OK)
            return false;
        packed.resize(size);
        ByteBlock data(kProfileName, kProfileName + sizeof kProfileName);
        data.push_back(0);   // deflate
        data.insert(data.end(), packed.begin(), packed.end());
        out.push_back({"iCCP", std::move(data), kind});
        return true;
    }
    case ChunkKind::kComment: {
        if (std::find(block.begin(), block.end(), 0) != block.end())
            return false;
        ByteBlock data(kCommentKey, kCommentKey + sizeof kCommentKey);
        data.insert(data.end(), block.begin(), block.end());
        out.push_back({"tEXt", std::move(data), kind});
        return true;
    }
    default:
        return false;
    }
}

const std::optional<ByteBlock>* EditOf(const MetadataEdit& edit, ChunkKind kind)
{
    switch (kind) {
    case ChunkKind::kExif: return &edit.exif;
    case ChunkKind::kXmp: return &edit.xmp;
    case ChunkKind::kIcc: return &edit.icc;
    case ChunkKind::kComment: return &edit.comment;
    default: return nullptr;
    }
}

}  // namespace

bool ReadPngContainer(const ByteBlock& file, MetadataEdit& found, ByteBlock& payload)
{
    std::vector<Chunk> chunks;
    if (!Split(file, chunks))
        return false;
    payload.clear();
    for (const Chunk& chunk : chunks) {
        ByteBlock bytes;
        switch (chunk.kind) {
        case ChunkKind::kOther:
            PutChunk(payload, chunk);
            break;
        case ChunkKind::kExif:
            if (!found.exif)
                found.exif = chunk.data;
            break;
        case ChunkKind::kXmp:
            if (!found.xmp && TextOf(chunk, bytes))
                found.xmp = bytes;
            break;
        case ChunkKind::kComment:
            if (!found.comment && TextOf(chunk, bytes))
                found.comment = bytes;
            break;
        case ChunkKind::kIcc: {
            const std::size_t nameEnd = Keyword(chunk.data).size() + 1;
            if (!found.icc && nameEnd + 1 <= chunk.data.size() &&
                Inflate(chunk.data.data() + nameEnd + 1, chunk.data.size() - nameEnd - 1, bytes))
                found.icc = bytes;
            break;
        }
        }
    }
    return true;
}

bool RewritePngContainer(const ByteBlock& file, const MetadataEdit& edit, ByteBlock& out)
{
    std::vector<Chunk> chunks;
    if (!Split(file, chunks) || chunks.empty() || chunks.front().type != "IHDR")
        return false;
    std::vector<Chunk> fresh;
    for (ChunkKind kind : {ChunkKind::kIcc, ChunkKind::kExif, ChunkKind::kXmp, ChunkKind::kComment})
        if (const auto* block = EditOf(edit, kind); *block && !ChunkFor(kind, **block, fresh))
            return false;
    out.assign(kSignature, kSignature + 8);
    PutChunk(out, chunks.front());
    for (const Chunk& chunk : fresh)
        PutChunk(out, chunk);
    for (std::size_t i = 1; i < chunks.size(); ++i) {
        const auto* block = EditOf(edit, chunks[i].kind);
        if (!block || !*block)
            PutChunk(out, chunks[i]);
    }
    return true;
}

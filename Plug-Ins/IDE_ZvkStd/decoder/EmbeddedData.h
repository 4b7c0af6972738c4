#pragma once
// What a decoder finds beside the pixels of a page, kept as the file holds
// it until the metadata model takes it over.
#include <cstdint>
#include <vector>

// PageDescription is the text of a layered file's page.
enum class EmbeddedKind { Exif, Xmp, Iptc, Icc, Comment, PageDescription };

struct EmbeddedBlock {
    EmbeddedKind kind;
    std::vector<std::uint8_t> bytes;
};

class EmbeddedData {
public:
    void Add(EmbeddedKind kind, std::vector<std::uint8_t> bytes) { blocks_.push_back({kind, std::move(bytes)}); }
    // The first block of that kind, or null.
    const EmbeddedBlock* Find(EmbeddedKind kind) const
    {
        for (const EmbeddedBlock& block : blocks_)
            if (block.kind == kind)
                return &block;
        return nullptr;
    }
    const std::vector<EmbeddedBlock>& Blocks() const { return blocks_; }

private:
    std::vector<EmbeddedBlock> blocks_;
};

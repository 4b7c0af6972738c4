#include "metadata/exif/ExifReader.h"

#include "metadata/exif/TiffFileView.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The value bytes copied out of one block stay within a fixed multiple of
// its size, so that many entries pointing at one large value cannot make a
// small block cost gigabytes.
constexpr std::uint64_t kBudgetFactor = 4;
constexpr std::uint64_t kBudgetMinimum = 1 << 20;

struct ReadState {
    std::vector<std::uint32_t> visited;
    std::vector<std::unique_ptr<MetadataTagEntry>> entries;
    std::uint64_t budget = 0;
};

// The value bytes in little-endian order, each value of `unit` bytes turned
// round when the block is big-endian (rationals as two 4-byte halves).
std::vector<BYTE> CopyValue(const TiffFileView& block, std::uint64_t at, std::uint16_t type, std::uint64_t length)
{
    std::vector<BYTE> bytes(block.At(at), block.At(at) + length);
    std::uint32_t unit = ExifTypeSize(type);
    if (type == kExifRational || type == kExifSRational)
        unit = 4;
    if (!block.Little() && unit > 1) {
        for (std::size_t i = 0; i + unit <= bytes.size(); i += unit)
            std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(i),
                         bytes.begin() + static_cast<std::ptrdiff_t>(i + unit));
    }
    return bytes;
}

void ReadDirectory(const TiffFileView& block, std::uint32_t offset, std::uint16_t tagBase, bool first, ReadState& state);

// Only the first directory's pointers are followed, so nesting stays one
// level deep whatever the block says.
void ReadEntry(const TiffFileView& block, std::uint64_t at, std::uint16_t tagBase, bool first, ReadState& state)
{
    const std::uint16_t fileTag = block.U16(at);
    const std::uint16_t type = block.U16(at + 2);
    const std::uint32_t count = block.U32(at + 4);
    // GPS numbers above 0x0FFF would wrap into other tags' numbers.
    if (tagBase != 0 && fileTag > 0x0FFF)
        return;
    const std::uint16_t tag = static_cast<std::uint16_t>(tagBase + fileTag);
    const std::uint32_t unit = ExifTypeSize(type);
    if (unit == 0) {
        // An unknown type has no size, so its value cannot be found.
        state.entries.push_back(std::make_unique<MetadataTagEntry>(tag, type));
        return;
    }
    const std::uint64_t length = static_cast<std::uint64_t>(unit) * count;
    const std::uint64_t valueAt = length <= 4 ? at + 8 : block.U32(at + 8);
    if (!block.Fits(valueAt, length) || length > state.budget)
        return;
    state.budget -= length;
    state.entries.push_back(
        std::make_unique<MetadataTagEntry>(tag, type, count, CopyValue(block, valueAt, type, length)));

    if (first && (fileTag == kExifIfdPointerTag || fileTag == kGpsIfdPointerTag) &&
        (type == kExifLong || type == 13) && count == 1)
        ReadDirectory(block, block.U32(at + 8), fileTag == kGpsIfdPointerTag ? kGpsTagBase : 0, false, state);
}

void ReadDirectory(const TiffFileView& block, std::uint32_t offset, std::uint16_t tagBase, bool first, ReadState& state)
{
    if (std::find(state.visited.begin(), state.visited.end(), offset) != state.visited.end() ||
        !block.Fits(offset, 2))
        return;
    state.visited.push_back(offset);
    const std::uint16_t count = block.U16(offset);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = offset + 2ull + 12ull * i;
        if (!block.Fits(at, 12))
            return;
        ReadEntry(block, at, tagBase, first, state);
    }
}

}  // namespace

bool ReadExifBlock(const BYTE* data, std::size_t size, ExifMetadata& table)
{
    if (!data)
        return false;
    TiffFileView block(data, size);
    if (!block.Open() || !block.Fits(block.U32(4), 2))
        return false;

    ReadState state;
    state.budget = std::max<std::uint64_t>(kBudgetFactor * size, kBudgetMinimum);
    ReadDirectory(block, block.U32(4), 0, true, state);
    // The directories are read whole first and sorted once, so that a
    // hostile block with many entries costs one sort, not an insertion each.
    std::stable_sort(state.entries.begin(), state.entries.end(),
                     [](const auto& a, const auto& b) { return a->Tag() < b->Tag(); });
    for (auto& entry : state.entries)
        table.AddSorted(entry.release());
    return true;
}

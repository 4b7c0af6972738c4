#include "metadata/iptc/IptcMetadata.h"

#include "platform/CodePages.h"

#include <cstring>

namespace {

constexpr BYTE kDatasetMarker = 0x1C;
// The escape sequence ESC % G that declares UTF-8 in dataset 1:90.
constexpr BYTE kUtf8Declaration[] = {0x1B, 0x25, 0x47};

}  // namespace

IptcItem::IptcItem(BYTE record, BYTE dataset, std::vector<BYTE> bytes)
    : m_record(record), m_dataset(dataset), m_bytes(std::move(bytes))
{
}

std::wstring IptcItem::Text(bool utf8) const
{
    const std::string_view text(reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size());
    const std::string_view trimmed = text.substr(0, text.find('\0'));
    return utf8 ? Utf8ToWide(trimmed) : AnsiToWide(trimmed);
}

IptcMetadata::IptcMetadata() : Table<IptcItem>(kInitialCapacity)
{
    SetOwnsElements(TRUE);
}

IptcItem* IptcMetadata::FindItem(std::uint32_t key) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (GetAt(i)->Key() == key)
            return GetAt(i);
    }
    return nullptr;
}

bool IptcMetadata::IsUtf8() const
{
    const IptcItem* charset = FindItem(90u << 16 | 1u);
    return charset && charset->Bytes().size() >= sizeof(kUtf8Declaration) &&
           std::memcmp(charset->Bytes().data(), kUtf8Declaration, sizeof(kUtf8Declaration)) == 0;
}

bool ReadIptcBlock(const BYTE* data, std::size_t size, IptcMetadata& table)
{
    if (!data || size < 5 || data[0] != kDatasetMarker)
        return false;
    std::size_t at = 0;
    while (size - at >= 5 && data[at] == kDatasetMarker) {
        const BYTE record = data[at + 1];
        const BYTE dataset = data[at + 2];
        std::uint64_t length = static_cast<std::uint64_t>(data[at + 3] << 8 | data[at + 4]);
        at += 5;
        if (length & 0x8000) {
            // An extended dataset: the low bits give how many bytes hold the
            // length; more than four cannot describe anything that fits.
            const std::size_t lengthSize = length & 0x7FFF;
            if (lengthSize == 0 || lengthSize > 4 || lengthSize > size - at)
                break;
            length = 0;
            for (std::size_t i = 0; i < lengthSize; ++i)
                length = length << 8 | data[at + i];
            at += lengthSize;
        }
        if (length > size - at)
            break;
        table.Add(new IptcItem(record, dataset, std::vector<BYTE>(data + at, data + at + length)));
        at += static_cast<std::size_t>(length);
    }
    return true;
}

#pragma once
// The IPTC-IIM datasets of one image, in the order of the block. Each item
// is keyed by dataset x 65536 + record, as the field tables key them. The
// table owns its items.
#include "common/containers/Table.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class IptcItem {
public:
    IptcItem(BYTE record, BYTE dataset, std::vector<BYTE> bytes);

    BYTE Record() const { return m_record; }
    BYTE Dataset() const { return m_dataset; }
    std::uint32_t Key() const { return static_cast<std::uint32_t>(m_dataset) << 16 | m_record; }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }
    // The value as text: UTF-8 when the block declares it (1:90), else ANSI.
    std::wstring Text(bool utf8) const;

private:
    BYTE m_record;
    BYTE m_dataset;
    std::vector<BYTE> m_bytes;
};

class IptcMetadata : public Table<IptcItem> {
public:
    IptcMetadata();
    // The first item with the key, or null.
    IptcItem* FindItem(std::uint32_t key) const;
    // True when the envelope's coded character set (1:90) says UTF-8.
    bool IsUtf8() const;
};

// Reads an IPTC-IIM block (the IPTC kind's byte form). Reading stops at the
// first byte that is not a dataset marker (padding) or at a dataset whose
// length runs past the block; what came before is kept. False only when the
// block does not begin with a dataset.
bool ReadIptcBlock(const BYTE* data, std::size_t size, IptcMetadata& table);

#include "metadata/write/IptcBlockWriter.h"

#include <algorithm>
#include <set>

namespace {

constexpr std::size_t kMaxStandardLength = 0x7FFF;

struct Dataset {
    BYTE record;
    BYTE dataset;
    std::vector<BYTE> bytes;
};

bool Precedes(const Dataset& a, const Dataset& b)
{
    if (a.record != b.record)
        return a.record < b.record;
    return a.dataset == 0 && b.dataset != 0;
}

bool Serialise(std::vector<Dataset> datasets, std::vector<BYTE>& out)
{
    std::stable_sort(datasets.begin(), datasets.end(), Precedes);
    out.clear();
    for (const Dataset& d : datasets) {
        if (d.bytes.size() > kMaxStandardLength)
            return false;
        out.insert(out.end(), {0x1C, d.record, d.dataset, static_cast<BYTE>(d.bytes.size() >> 8),
                               static_cast<BYTE>(d.bytes.size())});
        out.insert(out.end(), d.bytes.begin(), d.bytes.end());
    }
    return true;
}

}  // namespace

bool WriteIptcBlock(const IptcMetadata& table, std::vector<BYTE>& out)
{
    std::vector<Dataset> datasets;
    for (const IptcItem* item : table)
        datasets.push_back({item->Record(), item->Dataset(), item->Bytes()});
    return Serialise(std::move(datasets), out);
}

bool UpdateIptcBlock(const std::vector<BYTE>& original, const IptcMetadata& changes, std::vector<BYTE>& out)
{
    IptcMetadata old;
    if (!original.empty() && !ReadIptcBlock(original.data(), original.size(), old))
        return false;
    std::set<std::uint32_t> replaced;
    for (const IptcItem* item : changes)
        replaced.insert(item->Key());
    std::vector<Dataset> datasets;
    for (const IptcItem* item : old)
        if (!replaced.count(item->Key()))
            datasets.push_back({item->Record(), item->Dataset(), item->Bytes()});
    for (const IptcItem* item : changes)
        if (!item->Bytes().empty())
            datasets.push_back({item->Record(), item->Dataset(), item->Bytes()});
    return Serialise(std::move(datasets), out);
}

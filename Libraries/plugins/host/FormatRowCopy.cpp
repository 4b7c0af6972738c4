#include "plugins/host/FormatRowCopy.h"

#include <algorithm>
#include <cstring>

namespace {

// Bounds of texts read from a module's rows: a list that runs on is cut,
// never followed into the unknown.
constexpr std::size_t kExtensionListLimit = 4096;
constexpr std::size_t kTextLimit = 1024;

std::string CopyText(const char* text)
{
    return text ? std::string(text, strnlen(text, kTextLimit)) : std::string();
}

std::string CopyExtensionList(const char* list)
{
    std::string copy;
    std::size_t at = 0;
    while (list && at < kExtensionListLimit && list[at] != 0) {
        const std::size_t length = strnlen(list + at, kExtensionListLimit - at);
        copy.append(list + at, length);
        copy.push_back('\0');
        at += length + 1;
    }
    copy.push_back('\0');
    return copy;
}

void PointIntoCopy(FormatRowCopy& copy)
{
    copy.row.extensions = copy.extensions.c_str();
    copy.row.defaultExtension = copy.defaultExtension.c_str();
    copy.row.mimeType = copy.hasMimeType ? copy.mimeType.c_str() : nullptr;
}

}  // namespace

std::unique_ptr<FormatRowCopy> CopyFormatRow(const IDP_FormatInfoS& row)
{
    auto copy = std::make_unique<FormatRowCopy>();
    copy->row = row;
    copy->row.description[sizeof(copy->row.description) - 1] = 0;
    copy->row.formatName[sizeof(copy->row.formatName) - 1] = 0;
    copy->extensions = CopyExtensionList(row.extensions);
    copy->defaultExtension = CopyText(row.defaultExtension);
    copy->hasMimeType = row.mimeType != nullptr;
    copy->mimeType = CopyText(row.mimeType);
    PointIntoCopy(*copy);
    return copy;
}

std::vector<std::uint8_t> FormatRowBlock(const FormatRowCopy& copy, bool withKinds)
{
    const IDP_FormatInfoS& row = copy.row;
    std::vector<std::uint8_t> block;
    AppendUint32(block, row.formatFlags);
    AppendUint32(block, row.formatCode);
    AppendBytes(block, row.description, sizeof(row.description));
    AppendBytes(block, row.formatName, sizeof(row.formatName));
    AppendBytes(block, copy.extensions.data(), copy.extensions.size());
    char defaultExtension[8] = {};
    copy.defaultExtension.copy(defaultExtension, sizeof(defaultExtension) - 1);
    AppendBytes(block, defaultExtension, sizeof(defaultExtension));
    AppendUint32(block, row.color);
    AppendUint32(block, row.formatNumber);
    AppendBytes(block, copy.mimeType.c_str(), copy.mimeType.size() + 1);
    if (withKinds) {
        AppendUint32(block, static_cast<std::uint32_t>(copy.kinds.size()));
        AppendBytes(block, copy.kinds.data(), copy.kinds.size() * sizeof(GUID));
    }
    return block;
}

std::unique_ptr<FormatRowCopy> ReadFormatRowBlock(const std::vector<std::uint8_t>& block, bool withKinds)
{
    InfoCacheFields fields(block);
    auto copy = std::make_unique<FormatRowCopy>();
    IDP_FormatInfoS& row = copy->row;
    row.formatFlags = fields.ReadUint32();
    row.formatCode = fields.ReadUint32();
    fields.Read(row.description, sizeof(row.description));
    row.description[sizeof(row.description) - 1] = 0;
    fields.Read(row.formatName, sizeof(row.formatName));
    row.formatName[sizeof(row.formatName) - 1] = 0;
    copy->extensions = fields.ReadTextList();
    char defaultExtension[8];
    fields.Read(defaultExtension, sizeof(defaultExtension));
    copy->defaultExtension.assign(defaultExtension, strnlen(defaultExtension, sizeof(defaultExtension)));
    row.color = fields.ReadUint32();
    row.formatNumber = fields.ReadUint32();
    copy->mimeType = fields.ReadText();
    // An empty MIME text reads back as none.
    copy->hasMimeType = !copy->mimeType.empty();
    if (withKinds) {
        const std::size_t count = std::min<std::size_t>(fields.ReadUint32(), fields.Remaining() / sizeof(GUID));
        copy->kinds.resize(count);
        fields.Read(copy->kinds.data(), count * sizeof(GUID));
    }
    PointIntoCopy(*copy);
    return copy;
}

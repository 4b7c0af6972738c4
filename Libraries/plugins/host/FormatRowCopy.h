#pragma once
// The host copy of a decoder or archive format row (the IDP_FormatInfoS
// layout): every text the row points to is copied, so nothing refers into
// the module once it is unloaded, and its info-cache block.
#include "plugins/host/InfoCacheBlocks.h"
#include "plugins/interface/DecoderInterface.h"

#include <memory>
#include <string>
#include <vector>

struct FormatRowCopy {
    IDP_FormatInfoS row{};          // its pointers refer to the fields below
    std::string extensions;         // names with their zeros, then one more
    std::string defaultExtension;
    std::string mimeType;
    bool hasMimeType = false;
    std::vector<GUID> kinds;        // decoders: from IDP_GetSupportedMetadata
};

// Reads a module's row; run it under the guard. Texts that run on are cut.
std::unique_ptr<FormatRowCopy> CopyFormatRow(const IDP_FormatInfoS& row);

// The row's cache block: flags, code, description, name, the extension
// list, 8 bytes of default extension, colour, number, the MIME text, and for
// decoders the kind count and the kinds.
std::vector<std::uint8_t> FormatRowBlock(const FormatRowCopy& copy, bool withKinds);
std::unique_ptr<FormatRowCopy> ReadFormatRowBlock(const std::vector<std::uint8_t>& block, bool withKinds);

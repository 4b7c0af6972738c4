#include "metadata/model/CMetadataItem.h"

#include "metadata/model/CMetadataList.h"
#include "plugins/interface/MetadataInterface.h"
#include "platform/CodePages.h"

#include <fstream>

CMetadataItem::CMetadataItem(const GUID& kind, std::vector<BYTE> bytes) : m_kind(kind), m_bytes(std::move(bytes)) {}

CMetadataItem::CMetadataItem(const GUID& kind, CMetadataList* nested) : m_kind(kind), m_nested(nested)
{
    if (m_nested)
        m_nested->AddRef();
}

CMetadataItem::~CMetadataItem()
{
    if (m_nested)
        m_nested->Release();
}

void CMetadataItem::AddRef()
{
    m_count.fetch_add(1, std::memory_order_relaxed);
}

void CMetadataItem::Release()
{
    if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

CStringMetadataItem::CStringMetadataItem(const GUID& kind, const std::string& text)
    : CMetadataItem(kind, std::vector<BYTE>(text.begin(), text.end()))
{
}

std::string CStringMetadataItem::Text() const
{
    return std::string(Bytes().begin(), Bytes().end());
}

CFileMetadataItem::CFileMetadataItem(const GUID& kind, const std::wstring& path)
    : CFileMetadataItem(kind, path, ReadFileBytes(path))
{
}

CFileMetadataItem::CFileMetadataItem(const GUID& kind, const std::wstring& path,
                                     std::optional<std::vector<BYTE>> bytes)
    : CMetadataItem(kind, bytes ? std::move(*bytes) : std::vector<BYTE>{}), m_path(path), m_loaded(bytes.has_value())
{
}

std::optional<std::vector<BYTE>> CFileMetadataItem::ReadFileBytes(const std::wstring& path)
{
    std::ifstream file(WideToUtf8(path), std::ios::binary | std::ios::ate);
    if (!file)
        return std::nullopt;
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > MD_MAX_ITEM_BYTES)
        return std::nullopt;
    std::vector<BYTE> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    if (size > 0 && !file.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    return bytes;
}

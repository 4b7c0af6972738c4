#include "metadata/ownfields/OwnFieldXmp.h"

#include "metadata/model/CMetadataList.h"
#include "metadata/model/MetadataKinds.h"
#include "metadata/tables/XmpMappingTables.h"
#include "metadata/xmp/XmpPacket.h"
#include "platform/CodePages.h"

#include <exempi/xmp.h>

#include <cstring>
#include <map>
#include <memory>

namespace {

struct XmpDeleter {
    void operator()(_Xmp* x) const { xmp_free(x); }
};
struct XmpStringDeleter {
    void operator()(_XmpString* s) const { xmp_string_free(s); }
};

// "pixory:keywords" -> "keywords": the toolkit takes names without prefix.
const char* LocalName(const char* prefixed)
{
    const char* colon = std::strchr(prefixed, ':');
    return colon ? colon + 1 : prefixed;
}

bool IsArrayRow(const OwnFieldXmpMapping& row) { return row.flags[0] == 1; }

void WriteProperty(_Xmp* xmp, const char* ns, const char* name, bool array, const ZvkMetadataEntry& entry)
{
    if (array) {
        xmp_delete_property(xmp, ns, LocalName(name));
        for (const std::wstring& item : entry.GetStringList())
            xmp_append_array_item(xmp, ns, LocalName(name), XMP_PROP_VALUE_IS_ARRAY, WideToUtf8(item).c_str(), 0);
    } else {
        xmp_set_property(xmp, ns, LocalName(name), WideToUtf8(entry.Text()).c_str(), 0);
    }
}

// "pixory:keywords[2]" -> "pixory:keywords"
std::string_view BaseName(std::string_view path)
{
    const std::size_t bracket = path.find('[');
    return bracket == std::string_view::npos ? path : path.substr(0, bracket);
}

}  // namespace

std::string OwnFieldsToXmp(const ZvkMetadata& fields)
{
    std::unique_ptr<_Xmp, XmpDeleter> xmp(xmp_new_empty());
    if (!xmp)
        return {};
    for (const ZvkMetadataEntry* entry : fields) {
        const OwnFieldXmpMapping* row = FindOwnFieldXmpMapping(entry->Type());
        if (row == nullptr || entry->IsEmpty())
            continue;
        WriteProperty(xmp.get(), row->firstNamespace, row->firstName, IsArrayRow(*row), *entry);
        if (row->secondName != nullptr && row->flags[1] == 0)
            WriteProperty(xmp.get(), row->secondNamespace, row->secondName, false, *entry);
    }
    std::unique_ptr<_XmpString, XmpStringDeleter> text(xmp_string_new());
    if (!text || !xmp_serialize(xmp.get(), text.get(), XMP_SERIAL_OMITPACKETWRAPPER, 0))
        return {};
    return std::string("<?xpacket begin='\xEF\xBB\xBF' id='W5M0MpCehiHzreSzNTczkc9d'?>") +
           xmp_string_cstr(text.get()) + "<?xpacket end='w'?>";
}

bool XmpToOwnFieldItem(std::string_view packet, ZvkMetadata& fields)
{
    std::vector<XmpProperty> properties;
    if (ReadXmpProperties(packet, properties) != XmpParseResult::kParsed)
        return false;
    // Values by the property that holds them; array items in order.
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> values;
    for (const XmpProperty& property : properties)
        values[{property.namespaceUri, std::string(BaseName(property.path))}].push_back(property.value);
    for (const OwnFieldXmpMapping& row : OwnFieldXmpMap()) {
        auto found = values.find({row.firstNamespace, row.firstName});
        if (found == values.end() && row.secondName != nullptr)
            found = values.find({row.secondNamespace, row.secondName});
        if (found == values.end())
            continue;
        auto* entry = new ZvkMetadataEntry(row.fieldNumber);
        if (IsArrayRow(row)) {
            std::vector<std::wstring> items;
            for (const std::string& item : found->second)
                items.push_back(Utf8ToWide(item));
            entry->SetStringList(std::move(items));
        } else {
            entry->SetText(Utf8ToWide(found->second.front()).c_str());
        }
        fields.SetEntry(entry);
    }
    return true;
}

CZvkMetadataItem::CZvkMetadataItem(const ZvkMetadata& fields)
    : CMetadataItem(MetadataKindGuid::OwnFields, [&] {
          const std::string packet = OwnFieldsToXmp(fields);
          return std::vector<BYTE>(packet.begin(), packet.end());
      }())
{
}

ZvkMetadata* CZvkMetadataItem::ReadTable(const CMetadataItem& item)
{
    if (!(item.Kind() == MetadataKindGuid::OwnFields))
        return nullptr;
    auto table = std::make_unique<ZvkMetadata>();
    const std::string_view packet(reinterpret_cast<const char*>(item.Data()), item.Size());
    if (!XmpToOwnFieldItem(packet, *table))
        return nullptr;
    return table.release();
}

ZvkMetadata* SplitOwnFieldTable(const CMetadataList* list)
{
    for (const GUID& kind : {MetadataKindGuid::OwnFields, MetadataKindGuid::Xmp}) {
        CMetadataItem* item = FindMetadataItem(list, kind);
        if (item == nullptr)
            continue;
        auto table = std::make_unique<ZvkMetadata>();
        const std::string_view packet(reinterpret_cast<const char*>(item->Data()), item->Size());
        const bool read = XmpToOwnFieldItem(packet, *table);
        item->Release();
        if (read && (kind == MetadataKindGuid::OwnFields || table->GetCount() > 0))
            return table.release();
    }
    return nullptr;
}

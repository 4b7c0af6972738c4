#include "app/options/CAcquireOptions.h"

#include "app/options/DwordOptionTable.h"
#include "app/options/OptionsText.h"
#include "app/options/PrefixedValueWriter.h"
#include "common/text/StringTable.h"

#include <memory>
#include <vector>

namespace {

using A = CAcquireOptions;

constexpr DwordOption<A> kAcquireDwords[] = {
    Kept(L"AcquireDeviceType", &A::AcquireDeviceType, 0),
    Kept(L"AcquireMSDDrive", &A::AcquireMSDDrive, -1),
    Kept(L"AcquireThumbSizeWidth", &A::AcquireThumbSizeWidth, 80),
    Kept(L"AcquireThumbSizeHeight", &A::AcquireThumbSizeHeight, 60),
    Kept(L"AcquireRenameFiles", &A::AcquireRenameFiles, 0),
    Kept(L"AcquireAutoRotate", &A::AcquireAutoRotate, 1),
    Kept(L"AcquireDeleteFiles", &A::AcquireDeleteFiles, 0),
    Kept(L"AcquireImageEncodeFormatID", &A::AcquireImageEncodeFormatID, 0),
    Kept(L"AcquireBrowseImages", &A::AcquireBrowseImages, 1),
};

struct TextOption {
    const wchar_t* name;
    std::wstring A::*field;
};

constexpr TextOption kAcquireTexts[] = {
    {L"AcquireWIADeviceID", &A::AcquireWIADeviceID},
    {L"AcquireTWAINSource", &A::AcquireTWAINSource},
    {L"AcquireDCName", &A::AcquireDCName},
    {L"AcquireNameTemplate", &A::AcquireNameTemplate},
};

constexpr wchar_t kTemplatesKey[] = L"ImpRenameTemplates";
constexpr DWORD kTemplateVersion = 1;

std::wstring ReadText(const CRegistryKey& key, const wchar_t* name)
{
    std::unique_ptr<wchar_t[]> text(key.ReadString(name));
    return text ? std::wstring(text.get()) : std::wstring();
}

std::vector<std::wstring> SplitNonEmpty(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::wstring::npos)
            end = text.size();
        if (end > start)
            items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

void WriteTemplateValues(OptionsValueWriter& writer, const TRenameTemplate& record)
{
    writer.WriteDword(L"Version", record.Version);
    writer.WriteString(L"Name", record.Name);
    writer.WriteString(L"Template", record.Template);
    writer.WriteDword(L"SkipVideo", record.SkipVideo);
}

}  // namespace

CAcquireOptions::CAcquireOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CAcquireOptions::~CAcquireOptions()
{
    if (!(Snapshot().Values() == m_synced.Values()))
        Save();
}

void CAcquireOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kAcquireDwords);
    for (const TextOption& option : kAcquireTexts)
        this->*option.field = ReadText(key, option.name);

    m_userTemplates.clear();
    m_builtInTemplates.clear();
    BuildBuiltInTemplates();
    LoadUserTemplates(key);
    if (m_userTemplates.empty()) {
        m_userTemplates = m_builtInTemplates;
    } else {
        for (const auto& [name, record] : m_builtInTemplates)
            m_userTemplates[name] = record;
    }
    m_synced = Snapshot();
}

void CAcquireOptions::BuildBuiltInTemplates()
{
    std::vector<std::wstring> items = SplitNonEmpty(LoadOptionsText(IDS_RENAME_TEMPLATES), L';');
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        TRenameTemplate record;
        record.Name = items[i];
        record.Template = items[i + 1];
        m_builtInTemplates[record.Name] = record;
    }
}

void CAcquireOptions::LoadUserTemplates(const CRegistryKey& key)
{
    CRegistryKey templates;
    templates.OpenSubKey(key, kTemplatesKey);
    StringTable names;
    names.SetOwnsElements(TRUE);
    templates.EnumSubKeys(names);
    int read = 0;
    for (const wchar_t* name : names) {
        if (!name || ++read > kMaxStoredTemplates)
            break;
        CRegistryKey one;
        one.OpenSubKey(templates, name);
        TRenameTemplate record;
        record.Version = one.ReadDword(L"Version", kTemplateVersion);
        if (record.Version == kTemplateVersion) {
            record.Name = ReadText(one, L"Name");
            record.Template = ReadText(one, L"Template");
            record.SkipVideo = one.ReadDword(L"SkipVideo", 1);
        }
        m_userTemplates[record.Name] = record;
    }
}

void CAcquireOptions::Save()
{
    CRegistryKey key;
    OpenKey(key);
    RegistryValueWriter writer(key);
    WriteValues(writer);

    CRegistryKey templates;
    templates.OpenSubKey(key, kTemplatesKey);
    StringTable old;
    old.SetOwnsElements(TRUE);
    templates.EnumSubKeys(old);
    for (const wchar_t* name : old) {
        if (name)
            templates.DeleteSubKey(name);
    }
    WriteTemplates(templates);
    m_synced = Snapshot();
}

void CAcquireOptions::WriteTemplates(CRegistryKey& templatesKey) const
{
    int n = 0;
    for (const auto& [name, record] : m_userTemplates) {
        CRegistryKey one;
        one.OpenSubKey(templatesKey, std::to_wstring(n++).c_str());
        RegistryValueWriter writer(one);
        WriteTemplateValues(writer, record);
    }
}

void CAcquireOptions::WriteValues(OptionsValueWriter& writer)
{
    WriteDwordOptions(writer, *this, kAcquireDwords);
    for (const TextOption& option : kAcquireTexts)
        writer.WriteString(option.name, this->*option.field);
}

OptionsValueSnapshot CAcquireOptions::Snapshot()
{
    OptionsValueSnapshot snapshot;
    WriteValues(snapshot);
    int n = 0;
    for (const auto& [name, record] : m_userTemplates) {
        PrefixedValueWriter writer(snapshot, std::wstring(kTemplatesKey) + L"\\" + std::to_wstring(n++) + L"\\");
        WriteTemplateValues(writer, record);
    }
    return snapshot;
}

void CAcquireOptions::Reset() {}

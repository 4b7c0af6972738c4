#include "app/options/CPropertiesOptions.h"

#include "app/options/DwordOptionTable.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

using P = CPropertiesOptions;

constexpr DwordOption<P> kPropertiesDwords[] = {
    Resettable(L"DefaultPropertyTab", &P::DefaultPropertyTab, 0, 2),
    Resettable(L"ExifLabelWidth", &P::ExifLabelWidth, 0, 0),
    Resettable(L"IptcLabelWidth", &P::IptcLabelWidth, 0, 0),
    Resettable(L"CustomLabelWidth", &P::CustomLabelWidth, 0, 0),
    Resettable(L"ExifSummaryLabelWidth", &P::ExifSummaryLabelWidth, 0, 0),
    Resettable(L"IptcConflictKeywordsAction", &P::IptcConflictKeywordsAction, 0, 0),
    Resettable(L"IptcConflictSuppCatsAction", &P::IptcConflictSuppCatsAction, 0, 0),
    Resettable(L"IptcConflictKeywordsDontAskAgain", &P::IptcConflictKeywordsDontAskAgain, 0, 0),
    Resettable(L"IptcConflictSuppCatsDontAskAgain", &P::IptcConflictSuppCatsDontAskAgain, 0, 0),
    Resettable(L"IptcConflictApplyToAll", &P::IptcConflictApplyToAll, 1, 1),
};

constexpr wchar_t kDefaultReplaceChar = L'_';
constexpr LONG kFirstExifGroupId = 6;

// Stored little-endian, {id, state} after each other.
template <std::size_t N>
std::string StateBytes(const std::array<P::GroupState, N>& states)
{
    std::string bytes;
    for (const P::GroupState& record : states) {
        for (LONG field : {record.id, record.state}) {
            DWORD value = static_cast<DWORD>(field);
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    }
    return bytes;
}

// A shorter value replaces only the leading bytes of the table; a longer one
// is not taken at all.
template <std::size_t N>
void ReadStates(const CRegistryKey& key, const wchar_t* name, std::array<P::GroupState, N>& states)
{
    DWORD size = 0;
    std::unique_ptr<BYTE[]> data(key.ReadData(name, &size));
    if (!data || size > N * 8)
        return;
    std::string bytes = StateBytes(states);
    std::memcpy(bytes.data(), data.get(), size);
    for (std::size_t i = 0; i < N; ++i) {
        DWORD fields[2] = {0, 0};
        for (int f = 0; f < 2; ++f) {
            for (int b = 0; b < 4; ++b)
                fields[f] |= static_cast<DWORD>(static_cast<BYTE>(bytes[i * 8 + f * 4 + b])) << (8 * b);
        }
        states[i].id = static_cast<LONG>(fields[0]);
        states[i].state = static_cast<LONG>(fields[1]);
    }
}

template <std::size_t N>
void CopyStates(const std::array<P::GroupState, N>& states, P::GroupStateTable& table)
{
    for (const P::GroupState& record : states)
        table.Add(new P::GroupState(record));
}

}  // namespace

CPropertiesOptions::CPropertiesOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath)
{
    Reset();
    Load();
}

CPropertiesOptions::~CPropertiesOptions() { SaveChangedValues(); }

void CPropertiesOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kPropertiesDwords);
    ReadStates(key, L"ExifGroupPropertyStates", ExifGroupPropertyStates);
    ReadStates(key, L"IptcGroupPropertyStates", IptcGroupPropertyStates);
    IptcConflictKeywordsReplaceChar =
        static_cast<wchar_t>(key.ReadDword(L"IptcConflictKeywordsReplaceChar", kDefaultReplaceChar) & 0xFFFF);
    IptcConflictSuppCatsReplaceChar =
        static_cast<wchar_t>(key.ReadDword(L"IptcConflictSuppCatsReplaceChar", kDefaultReplaceChar) & 0xFFFF);
    RememberLoadedValues();
}

void CPropertiesOptions::Save() { SaveAllValues(); }

void CPropertiesOptions::WriteValues(OptionsValueWriter& writer)
{
    WriteDwordOptions(writer, *this, kPropertiesDwords);
    writer.WriteValue(L"ExifGroupPropertyStates", REG_BINARY, StateBytes(ExifGroupPropertyStates));
    writer.WriteValue(L"IptcGroupPropertyStates", REG_BINARY, StateBytes(IptcGroupPropertyStates));
    writer.WriteDword(L"IptcConflictKeywordsReplaceChar", static_cast<DWORD>(IptcConflictKeywordsReplaceChar) & 0xFFFF);
    writer.WriteDword(L"IptcConflictSuppCatsReplaceChar", static_cast<DWORD>(IptcConflictSuppCatsReplaceChar) & 0xFFFF);
}

void CPropertiesOptions::Reset()
{
    ResetDwordOptions(*this, kPropertiesDwords);
    for (int i = 0; i < kExifGroupCount; ++i)
        ExifGroupPropertyStates[i] = {kFirstExifGroupId + i, 0};
    for (int i = 0; i < kIptcGroupCount; ++i)
        IptcGroupPropertyStates[i] = {i, 0};
    IptcConflictKeywordsReplaceChar = kDefaultReplaceChar;
    IptcConflictSuppCatsReplaceChar = kDefaultReplaceChar;
}

void CPropertiesOptions::GetGroupStates(GroupStateTable& table, int kind) const
{
    table.RemoveAll();
    if (kind == kExifKind)
        CopyStates(ExifGroupPropertyStates, table);
    else if (kind == kIptcKind)
        CopyStates(IptcGroupPropertyStates, table);
}

#include "imageview/opendialog/OpenDialogFilters.h"

namespace {

constexpr size_t kMaxCombinedPattern = 330;

void AddPair(std::wstring& list, const std::wstring& label, const wchar_t* pattern)
{
    list += label;
    list += L'\0';
    list += pattern;
    list += L'\0';
}

} // namespace

OpenDialogFilterList BuildOpenDialogFilterList(const OpenDialogFilterEntries& entries, bool offerSequences)
{
    OpenDialogFilterList list;
    AddPair(list.text, entries.allFiles, L"*.*");
    const size_t labelEnd = entries.combined.find(L'\0');
    if (labelEnd != std::wstring::npos) {
        const size_t patternEnd = entries.combined.find(L'\0', labelEnd + 1);
        const size_t patternLength =
            (patternEnd == std::wstring::npos ? entries.combined.size() : patternEnd) - labelEnd - 1;
        if (patternLength > 0 && patternLength <= kMaxCombinedPattern) {
            list.text += entries.combined.substr(0, labelEnd + 1 + patternLength);
            list.text += L'\0';
            list.hasCombined = true;
        }
    }
    if (offerSequences)
        AddPair(list.text, entries.sequences, L"*.XSQ");
    list.text += entries.singleFormats;
    if (list.text.empty() || list.text.back() != L'\0')
        list.text += L'\0';
    list.text += L'\0';
    return list;
}

int InitialOpenFilterIndex(int remembered, bool hasCombined, bool offerSequences)
{
    int index = remembered == 1 ? 3 : 1;
    if (remembered == 0 && hasCombined)
        index = 2;
    if (!offerSequences && index == 3)
        index = 1;
    return index;
}

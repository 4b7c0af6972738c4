#pragma once
// The properties pane: its default tab, which metadata groups are expanded,
// label column widths, and the answers of the IPTC conflict dialog about
// keywords and supplemental categories.
#include "app/options/COptionsTemplate.h"
#include "common/containers/Table.h"
#include "platform/WinTypes.h"

#include <array>

class CPropertiesOptions : public COptionsTemplate {
public:
    // One metadata group of the property list and whether it is expanded.
    struct GroupState {
        LONG id = 0;
        LONG state = 0;
    };
    using GroupStateTable = Table<GroupState>;

    static constexpr int kExifGroupCount = 18;
    static constexpr int kIptcGroupCount = 6;
    // The kinds GetGroupStates answers.
    static constexpr int kExifKind = 4;
    static constexpr int kIptcKind = 24;

    explicit CPropertiesOptions(const wchar_t* keyPath);
    ~CPropertiesOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;

    // Empties the table, then appends a new copy of each record of the EXIF
    // or IPTC state table in order; any other kind leaves the table empty.
    void GetGroupStates(GroupStateTable& table, int kind) const;

    LONG DefaultPropertyTab = 0;
    std::array<GroupState, kExifGroupCount> ExifGroupPropertyStates{};
    std::array<GroupState, kIptcGroupCount> IptcGroupPropertyStates{};
    LONG ExifLabelWidth = 0;
    LONG IptcLabelWidth = 0;
    LONG CustomLabelWidth = 0;
    LONG ExifSummaryLabelWidth = 0;
    LONG IptcConflictKeywordsAction = 0;
    LONG IptcConflictSuppCatsAction = 0;
    LONG IptcConflictKeywordsDontAskAgain = 0;
    LONG IptcConflictSuppCatsDontAskAgain = 0;
    LONG IptcConflictApplyToAll = 1;
    // 16-bit characters, stored as their codes.
    wchar_t IptcConflictKeywordsReplaceChar = L'_';
    wchar_t IptcConflictSuppCatsReplaceChar = L'_';

protected:
    void WriteValues(OptionsValueWriter& writer) override;
};

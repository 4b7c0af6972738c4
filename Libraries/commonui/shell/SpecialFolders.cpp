#include "commonui/shell/SpecialFolders.h"

#include "commonui/shell/XdgUserDirs.h"
#include "platform/CodePages.h"
#include "platform/UserFolders.h"

#include <array>
#include <cwctype>
#include <memory>

namespace {

constexpr const wchar_t* kRecentPlacesToken = L"::{22877a6d-37a1-461a-91b0-dbda5aaebc99}";
constexpr const wchar_t* kRecentPlacesName = L"Recent Places";
constexpr const wchar_t* kRecentPlacesAltName = L"RecentPlaces";
constexpr size_t kRows = 13;

struct Row {
    CItemIdList list;
    std::wstring shownName;
    std::wstring parsingName;
};

std::array<Row, kRows>& Table()
{
    static std::array<Row, kRows> rows;
    return rows;
}

Row& RowOf(SpecialFolder folder) { return Table()[static_cast<size_t>(folder)]; }

std::wstring DisplayName(LPCITEMIDLIST list, DWORD flags)
{
    std::unique_ptr<wchar_t[]> name(ShellGetDisplayName(list, flags));
    return name ? std::wstring(name.get()) : std::wstring();
}

// A row from a folder on disk: its list, address-bar name and parsing name.
void FillFromPath(SpecialFolder folder, const std::filesystem::path& path)
{
    if (path.empty())
        return;
    const std::wstring wide = Utf8ToWide(path.string());
    LPITEMIDLIST list = PathToPidl(wide.c_str(), nullptr);
    if (!list)
        return;
    Row& row = RowOf(folder);
    row.list.Attach(list);
    row.shownName = DisplayName(list, SHGDN_FORADDRESSBAR);
    row.parsingName = DisplayName(list, SHGDN_FORPARSING);
}

bool SameNoCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
            return false;
    }
    return true;
}

bool EndsWith(const std::wstring& text, const std::wstring& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

int Select(SpecialFolder folder, std::wstring& path, CItemIdList* list)
{
    const Row& row = RowOf(folder);
    path = row.parsingName;
    if (list)
        *list = row.list;
    return 1;
}

} // namespace

void InitSpecialFolders()
{
    for (Row& row : Table()) {
        row.list.Empty();
        row.shownName.clear();
        row.parsingName.clear();
    }
    FillFromPath(SpecialFolder::Profile, zvk::platform::HomeFolder());

    // The desktop is the namespace's root; its parsing slot holds the
    // desktop directory.
    const std::filesystem::path desktop = XdgUserDir("DESKTOP");
    Row& desktopRow = RowOf(SpecialFolder::Desktop);
    desktopRow.list.Attach(MakeEmptyPidl());
    desktopRow.shownName = DisplayName(desktopRow.list, SHGDN_FORADDRESSBAR);
    desktopRow.parsingName = desktop.empty() ? std::wstring() : Utf8ToWide(desktop.string());

    FillFromPath(SpecialFolder::Computer, "/");
    FillFromPath(SpecialFolder::Documents, XdgUserDir("DOCUMENTS"));
    FillFromPath(SpecialFolder::Music, XdgUserDir("MUSIC"));
    FillFromPath(SpecialFolder::Pictures, XdgUserDir("PICTURES"));
    if (RowOf(SpecialFolder::Pictures).list.IsEmpty())
        FillFromPath(SpecialFolder::Pictures, XdgUserDir("DOCUMENTS"));
    FillFromPath(SpecialFolder::Videos, XdgUserDir("VIDEOS"));
    FillFromPath(SpecialFolder::PublicDocuments, XdgUserDir("PUBLICSHARE"));

    Row& recent = RowOf(SpecialFolder::RecentPlaces);
    recent.list.Attach(ParseShellDisplayName(kRecentPlacesToken));
    recent.shownName = kRecentPlacesName;
    recent.parsingName = kRecentPlacesToken;
}

bool GetSpecialFolder(SpecialFolder folder, std::wstring* shownName, std::wstring* parsingName, CItemIdList* list)
{
    const Row& row = RowOf(folder);
    if (shownName)
        *shownName = row.shownName;
    if (parsingName)
        *parsingName = row.parsingName;
    if (list)
        *list = row.list;
    return !row.list.IsEmpty() || !row.shownName.empty();
}

int FindSpecialFolderByName(LPCWSTR name, std::wstring& path, CItemIdList* list)
{
    const std::wstring wanted = name ? name : L"";
    static constexpr SpecialFolder kByName[] = {
        SpecialFolder::Documents, SpecialFolder::Desktop,       SpecialFolder::Computer,
        SpecialFolder::Network,   SpecialFolder::Pictures,      SpecialFolder::Profile,
        SpecialFolder::PublicDesktop, SpecialFolder::PublicDocuments, SpecialFolder::Libraries,
    };
    if (!wanted.empty()) {
        for (SpecialFolder folder : kByName) {
            const std::wstring& shown = RowOf(folder).shownName;
            if (!shown.empty() && SameNoCase(shown, wanted))
                return Select(folder, path, list);
        }
    }
    if (SameNoCase(wanted, kRecentPlacesName) || SameNoCase(wanted, kRecentPlacesAltName) ||
        EndsWith(path, std::wstring(kRecentPlacesToken).substr(2)))
        return Select(SpecialFolder::RecentPlaces, path, list);
    return 0;
}

#include "pluginsui/PlugInSettingsPage.h"

#include "common/text/ResourceStrings.h"
#include "commonui/dialogs/ResourceMessageBoxes.h"
#include "commonui/shell/BrowseForFolder.h"
#include "commonui/shell/SystemImageList.h"
#include "commonui/window/WindowHelpers.h"
#include "common/paths/PathHelpers.h"
#include "framework/comctl/Controls.h"
#include "framework/comctl/ImageList.h"
#include "framework/comctl/ListView.h"
#include "framework/gdi/Icons.h"
#include "framework/user/Cursors.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageBox.h"
#include "framework/win/HelpRecords.h"
#include "platform/CodePages.h"
#include "plugins/manager/PlugInManager.h"
#include "plugins/tables/PlugInTables.h"

#include <cstring>

namespace {

constexpr int kList = 6710;
constexpr int kSettings = 6711;
constexpr int kMoveUp = 6714;
constexpr int kMoveDown = 6715;
constexpr int kFolderText = 6716;
constexpr int kChooseFolder = 6717;
constexpr int kHelp = 6723;
constexpr int kIgnoreExtension = 6771;

constexpr UINT kHelpContext = 1;
constexpr UINT kHelpControlMap = 12;

struct FamilyPage {
    std::int32_t bit;
    UINT templateId;
    DWORD helpId;
    bool listsFormats;      // a third column, rows sorted by module order
};

constexpr FamilyPage kPages[] = {
    {kFamilyDecoder, 6706, 711, true}, {kFamilyEncoder, 6707, 721, true}, {kFamilyArchive, 6702, 731, true},
    {kFamilyDevice, 6705, 741, false}, {kFamilyCommand, 6704, 751, false}, {kFamilyPane, 6709, 761, false},
};

const FamilyPage* PageOf(std::int32_t bit)
{
    for (const FamilyPage& page : kPages)
        if (page.bit == bit)
            return &page;
    return nullptr;
}

template <class Module>
std::vector<PlugIn*> Modules(void (PlugInManager::*copy)(Table<Module>&) const, const PlugInManager& manager)
{
    Table<Module> table(32);
    (manager.*copy)(table);
    std::vector<PlugIn*> modules;
    for (int i = 0; i < table.GetCount(); ++i)
        modules.push_back(table.GetAt(i));
    return modules;
}

std::vector<PlugIn*> FamilyModules(const PlugInManager& manager, std::int32_t bit)
{
    switch (bit) {
    case kFamilyArchive: return Modules(&PlugInManager::CopyArchiveModules, manager);
    case kFamilyDevice: return Modules(&PlugInManager::CopyDeviceModules, manager);
    case kFamilyDecoder: return Modules(&PlugInManager::CopyDecoderModules, manager);
    case kFamilyEncoder: return Modules(&PlugInManager::CopyEncoderModules, manager);
    case kFamilyCommand: return Modules(&PlugInManager::CopyCommandModules, manager);
    case kFamilyPane: return Modules(&PlugInManager::CopyPaneModules, manager);
    default: return {};
    }
}

int CompareRows(LPARAM first, LPARAM second, LPARAM)
{
    return ComparePlugInsForSort(reinterpret_cast<PlugIn*>(first), reinterpret_cast<PlugIn*>(second));
}

}  // namespace

BEGIN_MESSAGE_MAP(CPlugInSettingsPage, CPropertyPage)
    ON_NOTIFY(LVN_ITEMCHANGED, kList, OnItemChanged)
    ON_NOTIFY(NM_DBLCLK, kList, OnDoubleClick)
    ON_NOTIFY(LVN_GETDISPINFOW, kList, OnGetDispInfo)
    ON_BN_CLICKED(kSettings, OnSettings)
    ON_COMMAND(IDOK, OnSettings)
    ON_BN_CLICKED(kHelp, OnHelpButton)
    ON_BN_CLICKED(kMoveUp, OnMoveUp)
    ON_BN_CLICKED(kMoveDown, OnMoveDown)
    ON_BN_CLICKED(kChooseFolder, OnChooseFolder)
    ON_BN_CLICKED(kIgnoreExtension, OnIgnoreExtension)
    ON_MESSAGE(WM_HELP, OnHelpRequest)
END_MESSAGE_MAP()

CPlugInSettingsPage::CPlugInSettingsPage(PlugInManager& manager, const PlugInSettingsPageRecord& record)
    : CPropertyPage(TemplateFor(record.familyBit)), m_manager(manager), m_record(record)
{
    m_psp.hInstance = record.resourceModule;
    m_psp.dwFlags |= PSP_HASHELP;
}

UINT CPlugInSettingsPage::TemplateFor(std::int32_t familyBit)
{
    const FamilyPage* page = PageOf(familyBit);
    return page ? page->templateId : 0;
}

bool CPlugInSettingsPage::ListsFormats() const
{
    const FamilyPage* page = PageOf(m_record.familyBit);
    return page && page->listsFormats;
}

BOOL CPlugInSettingsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const HCURSOR previous = ::SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_WAIT)));
    if (m_record.opened && *m_record.opened == 0) {
        HWND sheet = ::GetParent(m_hWnd);
        CenterWindowOnParent(sheet, ::GetParent(sheet));
        *m_record.opened = 1;
    }
    SetDlgItemText(kFolderText, m_manager.ConfiguredFolder().c_str());
    m_list.Attach(::GetDlgItem(m_hWnd, kList));
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    const UINT headings[] = {6730, 6732, 6734};
    const int widths[] = {125, 200, 160};
    for (int column = 0; column < (ListsFormats() ? 3 : 2); ++column) {
        wchar_t heading[128] = {};
        LoadResourceString(m_record.resourceModule, headings[column], heading, 128);
        m_list.InsertColumn(column, heading, LVCFMT_LEFT, widths[column], column);
    }
    m_icons.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4);
    m_list.SetImageList(&m_icons, LVSIL_SMALL);
    FillList();
    if (m_record.familyBit == kFamilyDecoder)
        CheckDlgButton(m_hWnd, kIgnoreExtension, m_manager.IsIgnoreFileExtension() ? BST_CHECKED : BST_UNCHECKED);
    ::SetCursor(previous);
    return TRUE;
}

void CPlugInSettingsPage::FillList()
{
    m_filling = true;
    // Each row goes in at the top, so a family not sorted afterwards shows
    // its modules in reverse module order.
    for (PlugIn* module : FamilyModules(m_manager, m_record.familyBit)) {
        int image = -1;
        if (HICON icon = ExtractFileIcon(module->Path().c_str(), 0, false)) {
            image = m_icons.Add(icon);
            DestroyIcon(icon);
        }
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0);
        item.pszText = LPSTR_TEXTCALLBACKW;
        item.lParam = reinterpret_cast<LPARAM>(module);
        item.iImage = image;
        const int row = m_list.InsertItem(&item);
        for (int column = 1; column < (ListsFormats() ? 3 : 2); ++column)
            m_list.SetItemText(row, column, LPSTR_TEXTCALLBACKW);
        m_list.SetCheck(row, module->IsEnabled());
    }
    const bool formats = ListsFormats();
    for (int column = 0; column < (formats ? 3 : 1); ++column)
        m_list.SetColumnWidth(column, LVSCW_AUTOSIZE);
    if (formats)
        SortRows();
    m_filling = false;
    m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    UpdateButtons();
}

void CPlugInSettingsPage::SortRows()
{
    m_list.SortItems(&CompareRows, 0);
}

std::vector<PlugIn*> CPlugInSettingsPage::RowModules() const
{
    std::vector<PlugIn*> modules;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        modules.push_back(reinterpret_cast<PlugIn*>(m_list.GetItemData(row)));
    return modules;
}

PlugIn* CPlugInSettingsPage::FocusedModule(int* row) const
{
    const int focused = m_list.GetNextItem(-1, LVNI_FOCUSED);
    if (row)
        *row = focused;
    return focused >= 0 ? reinterpret_cast<PlugIn*>(m_list.GetItemData(focused)) : nullptr;
}

void CPlugInSettingsPage::UpdateButtons()
{
    int row = -1;
    PlugIn* module = FocusedModule(&row);
    const bool enabled = module && module->IsEnabled();
    ::EnableWindow(::GetDlgItem(m_hWnd, kSettings), enabled && (module->Flags() & PlugIn::kHasDialog));
    ::EnableWindow(::GetDlgItem(m_hWnd, kHelp), enabled && (module->Flags() & PlugIn::kHasHelp));
    ::EnableWindow(::GetDlgItem(m_hWnd, kMoveUp), module && row > 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kMoveDown), module && row + 1 < m_list.GetItemCount());
}

void CPlugInSettingsPage::OnItemChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (m_filling)
        return;
    int row = -1;
    if (PlugIn* module = FocusedModule(&row))
        module->SetEnabled(m_list.GetCheck(row));
    UpdateButtons();
}

void CPlugInSettingsPage::OnDoubleClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    OnSettings();
}

void CPlugInSettingsPage::OnGetDispInfo(NMHDR* header, LRESULT* result)
{
    *result = 0;
    auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
    if (!(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0)
        return;
    const auto* module = reinterpret_cast<const PlugIn*>(info->item.lParam);
    if (!module)
        module = reinterpret_cast<const PlugIn*>(m_list.GetItemData(info->item.iItem));
    if (!module)
        return;
    if (info->item.iSubItem == 2 && m_record.familyBit == kFamilyEncoder) {
        // The layered format is shown only where the encoder offers it.
        const std::wstring text = AnsiToWide(static_cast<const IE_PlugIn*>(module)->FormatListText());
        std::wcsncpy(info->item.pszText, text.c_str(), static_cast<std::size_t>(info->item.cchTextMax) - 1);
        info->item.pszText[info->item.cchTextMax - 1] = 0;
        return;
    }
    // The module's own columns: 0 file, 2 name, 3 formats.
    const int columns[] = {0, 2, 3};
    if (info->item.iSubItem >= 0 && info->item.iSubItem < 3)
        module->GetText(columns[info->item.iSubItem], info->item.pszText, info->item.cchTextMax);
}

void CPlugInSettingsPage::OnSettings()
{
    int row = -1;
    PlugIn* module = FocusedModule(&row);
    if (!module || !module->IsEnabled() || !(module->Flags() & PlugIn::kHasDialog))
        return;
    module->ShowPlugInDialog(m_hWnd);
    module->ReloadInfo();
    m_list.RedrawItems(row, row);
}

void CPlugInSettingsPage::OnHelpButton()
{
    PlugIn* module = FocusedModule();
    if (module && module->IsEnabled() && (module->Flags() & PlugIn::kHasHelp))
        module->ShowHelp(m_hWnd, 1, 0);
}

void CPlugInSettingsPage::Move(int direction)
{
    int row = -1;
    PlugIn* module = FocusedModule(&row);
    const int neighbour = row + direction;
    if (!module || neighbour < 0 || neighbour >= m_list.GetItemCount())
        return;
    // Only the two order words change, so a module may pass several
    // neighbours that share one order word.
    auto* other = reinterpret_cast<PlugIn*>(m_list.GetItemData(neighbour));
    module->SetOrderWord(static_cast<std::uint16_t>(module->OrderWord() + direction));
    other->SetOrderWord(static_cast<std::uint16_t>(other->OrderWord() - direction));
    SortRows();
    int moved = 0;
    while (moved < m_list.GetItemCount() && reinterpret_cast<PlugIn*>(m_list.GetItemData(moved)) != module)
        ++moved;
    m_list.SetItemState(moved, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(moved, FALSE);
    UpdateButtons();
}

void CPlugInSettingsPage::OnMoveUp()
{
    Move(-1);
}

void CPlugInSettingsPage::OnMoveDown()
{
    Move(1);
}

void CPlugInSettingsPage::OnChooseFolder()
{
    wchar_t folder[kMaxPathChars] = {};
    const std::wstring current = m_manager.ConfiguredFolder();
    std::wcsncpy(folder, current.c_str(), kMaxPathChars - 1);
    wchar_t title[256] = {};
    LoadResourceString(m_record.resourceModule, 6738, title, 256);
    if (!BrowseForFolder(m_hWnd, folder, title, true))
        return;
    m_manager.SetConfiguredFolder(folder);
    SetDlgItemText(kFolderText, m_manager.ConfiguredFolder().c_str());
    MessageBoxFromResources(m_record.resourceModule, m_hWnd, 6739, 6767, MB_OK);
}

void CPlugInSettingsPage::OnIgnoreExtension()
{
    m_manager.SetIgnoreFileExtension(IsDlgButtonChecked(m_hWnd, kIgnoreExtension) == BST_CHECKED);
}

BOOL CPlugInSettingsPage::OnApply()
{
    int row = 0;
    for (PlugIn* module : RowModules())
        module->SetEnabled(m_list.GetCheck(row++));
    m_manager.SaveModuleStates(m_record.familyBit);
    return TRUE;
}

BOOL CPlugInSettingsPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == PSN_HELP) {
        if (m_record.help)
            m_record.help(m_hWnd, kHelpContext, 700);
        *result = 0;
        return TRUE;
    }
    return CPropertyPage::OnNotify(wParam, lParam, result);
}

LRESULT CPlugInSettingsPage::OnHelpRequest(WPARAM, LPARAM lParam)
{
    const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
    const FamilyPage* page = PageOf(m_record.familyBit);
    if (!info || !page || !m_record.help)
        return TRUE;
    static DWORD map[10];
    const DWORD pairs[10] = {kFolderText, 701, kList, page->helpId, kMoveUp, 712, kMoveDown, 713, 0, 0};
    std::memcpy(map, pairs, sizeof(map));
    if (info->iContextType == HELPINFO_WINDOW)
        m_record.help(static_cast<HWND>(info->hItemHandle), kHelpControlMap, reinterpret_cast<DWORD_PTR>(map));
    return TRUE;
}

#include "framework/afx/CPropertySheet.h"

#include "framework/afx/CWinApp.h"
#include "framework/comctl/Controls.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/res/ChildDialogTemplate.h"
#include "framework/res/DialogTemplateBuilder.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "framework/user/SystemColors.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

namespace {

// Sizes in dialog units of the sheet's font.
constexpr short kMargin = 7;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kButtonGap = 4;
constexpr short kTabExtraWidth = 8;
constexpr short kTabExtraHeight = 20;
constexpr short kHeaderHeight = 32;
constexpr short kDefaultPageWidth = 212;
constexpr short kDefaultPageHeight = 114;

constexpr WORD kButtonClass = 0x80;
constexpr WORD kStaticClass = 0x82;

// The page's template, from memory or the resource modules, made a child
// dialog.
std::optional<ChildDialogTemplate> LoadPageTemplate(const CPropertyPage& page)
{
    const PROPSHEETPAGEW& psp = page.m_psp;
    if (psp.dwFlags & PSP_DLGINDIRECT) {
        // Only a template the page holds has a size to check against.
        const std::vector<BYTE>& bytes = page.GetTemplateBytes();
        if (bytes.empty() || psp.pResource != bytes.data())
            return std::nullopt;
        return MakeChildDialogTemplate(bytes.data(), bytes.size());
    }
    return LoadChildDialogTemplate(static_cast<HMODULE>(psp.hInstance), psp.pszTemplate);
}

UINT AcceptPageCreation(HWND, UINT, PROPSHEETPAGEW*) { return 1; }

// A button of the sheet is shown by its own style, whether or not the
// sheet itself is visible yet.
bool Shown(HWND button) { return button && (::GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE); }

} // namespace

CPropertySheet::CPropertySheet() { Construct(static_cast<LPCWSTR>(nullptr)); }

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
{
    Construct(captionId, parent, selectPage);
}

CPropertySheet::CPropertySheet(LPCWSTR caption, CWnd* parent, UINT selectPage)
{
    Construct(caption, parent, selectPage);
}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage, HBITMAP watermark, HPALETTE palette,
                               HBITMAP header)
{
    Construct(captionId, parent, selectPage);
    m_psh.dwFlags |= PSH_WIZARD97;
    if (watermark) {
        m_psh.dwFlags |= PSH_WATERMARK | PSH_USEHBMWATERMARK;
        m_psh.hbmWatermark = watermark;
    }
    if (palette) {
        m_psh.dwFlags |= PSH_USEHPLWATERMARK;
        m_psh.hplWatermark = palette;
    }
    if (header) {
        m_psh.dwFlags |= PSH_HEADER | PSH_USEHBMHEADER;
        m_psh.hbmHeader = header;
    }
}

void CPropertySheet::Construct(UINT captionId, CWnd* parent, UINT selectPage)
{
    Construct(LoadResourceString(captionId).c_str(), parent, selectPage);
}

void CPropertySheet::Construct(LPCWSTR caption, CWnd* parent, UINT selectPage)
{
    m_psh = PROPSHEETHEADERW{};
    m_psh.dwSize = sizeof m_psh;
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_psh.nStartPage = selectPage;
    m_strCaption = caption ? caption : L"";
    m_pParentWnd = parent;
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (!page || GetPageIndex(page) >= 0)
        return;
    if (!page->m_psp.pfnCallback)
        page->m_psp.pfnCallback = &AcceptPageCreation;
    m_pages.push_back(page);
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    if (m_hWnd && !IsWizard())
        AddTab(GetPageCount() - 1);
}

// The tab of a page shows its caption, else its template's title.
void CPropertySheet::AddTab(int index)
{
    CPropertyPage* page = m_pages[static_cast<size_t>(index)];
    std::wstring title = page->m_strCaption.GetString();
    if (!(page->m_psp.dwFlags & PSP_USETITLE) || title.empty()) {
        if (auto t = LoadPageTemplate(*page))
            title = t->parsed.title;
    }
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = title.data();
    ::SendMessageW(Item(ID_PSTABCONTROL), TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }

void CPropertySheet::RemovePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    CPropertyPage* page = m_pages[static_cast<size_t>(index)];
    if (m_hWnd && index == m_current) {
        // Another page takes its place first; when none will, it stays.
        const int other = index + 1 < GetPageCount() ? index + 1 : index - 1;
        if (other < 0 || !ChangePage(other, other > index ? 1 : -1))
            return;
    }
    if (page->m_hWnd)
        page->DestroyWindow();
    m_pages.erase(m_pages.begin() + index);
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    if (m_current > index)
        --m_current;
    if (m_hWnd) {
        ::SendMessageW(Item(ID_PSTABCONTROL), TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
        ::SendMessageW(Item(ID_PSTABCONTROL), TCM_SETCURSEL, static_cast<WPARAM>(m_current), 0);
    }
}

int CPropertySheet::GetPageCount() const { return static_cast<int>(m_pages.size()); }

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_hWnd ? m_current : static_cast<int>(m_psh.nStartPage)); }
int CPropertySheet::GetActiveIndex() const { return m_hWnd ? m_current : static_cast<int>(m_psh.nStartPage); }

BOOL CPropertySheet::SetActivePage(int index)
{
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(std::max(index, 0));
        return TRUE;
    }
    return static_cast<BOOL>(::SendMessageW(m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(index), 0));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

void CPropertySheet::SetTitle(LPCWSTR title, UINT style)
{
    m_strCaption = title ? title : L"";
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (style & PSH_PROPTITLE);
    if (m_hWnd)
        ::SetWindowTextW(m_hWnd, m_strCaption.GetString());
}

CTabCtrl* CPropertySheet::GetTabControl()
{
    HWND tab = m_hWnd ? Item(ID_PSTABCONTROL) : nullptr;
    if (!tab)
        return nullptr;
    if (auto* bound = dynamic_cast<CTabCtrl*>(CWnd::FromHandlePermanent(tab)))
        return bound;
    if (!m_tabObject.m_hWnd)
        m_tabObject.Attach(tab);
    return m_tabObject.m_hWnd ? &m_tabObject : nullptr;
}

void CPropertySheet::SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
BOOL CPropertySheet::IsWizard() const { return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97 | PSH_WIZARD_LITE)) != 0; }

void CPropertySheet::SetWizardButtons(DWORD flags)
{
    if (m_hWnd)
        ::SendMessageW(m_hWnd, PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
    else
        m_wizardButtons = flags;
}

void CPropertySheet::SetFinishText(LPCWSTR text)
{
    ::SendMessageW(m_hWnd, PSM_SETFINISHTEXTW, 0, reinterpret_cast<LPARAM>(text));
}

void CPropertySheet::PressButton(int button) { ::SendMessageW(m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0); }

bool CPropertySheet::PageHidesHeader(int index) const
{
    const CPropertyPage* page = GetPage(index);
    return page && (page->m_psp.dwFlags & PSP_HIDEHEADER);
}

bool CPropertySheet::HasHeader() const
{
    if (!(m_psh.dwFlags & PSH_WIZARD97))
        return false;
    for (int i = 0; i < GetPageCount(); ++i)
        if (!PageHidesHeader(i))
            return true;
    return false;
}

std::vector<BYTE> CPropertySheet::BuildTemplate()
{
    short interiorWidth = 0, interiorHeight = 0, exteriorHeight = 0;
    WORD pointSize = 8;
    std::wstring face = L"MS Shell Dlg";
    bool fontTaken = false;
    for (int i = 0; i < GetPageCount(); ++i) {
        auto page = LoadPageTemplate(*m_pages[static_cast<size_t>(i)]);
        if (!page)
            continue;
        if (!fontTaken && page->parsed.hasFont) {
            pointSize = page->parsed.pointSize == 0x7FFF ? 8 : page->parsed.pointSize;
            face = page->parsed.face;
            fontTaken = true;
        }
        interiorWidth = std::max(interiorWidth, page->parsed.cx);
        if (IsWizard() && PageHidesHeader(i))
            exteriorHeight = std::max(exteriorHeight, page->parsed.cy);
        else
            interiorHeight = std::max(interiorHeight, page->parsed.cy);
    }
    if (interiorWidth == 0)
        interiorWidth = kDefaultPageWidth;
    if (interiorHeight == 0 && exteriorHeight == 0)
        interiorHeight = kDefaultPageHeight;

    const bool wizard = IsWizard();
    const bool header = HasHeader();
    const bool help = (m_psh.dwFlags & PSH_HASHELP) != 0 ||
                      std::any_of(m_pages.begin(), m_pages.end(),
                                  [](const CPropertyPage* p) { return (p->m_psp.dwFlags & PSP_HASHELP) != 0; });
    short width = 0, buttonsTop = 0;
    RECT interior{}, exterior{};
    if (wizard) {
        width = static_cast<short>(interiorWidth + 2 * kMargin);
        const short headerBottom = header ? kHeaderHeight : 0;
        interior = RECT{kMargin, headerBottom + kMargin, kMargin + interiorWidth, headerBottom + kMargin + interiorHeight};
        const short divider = static_cast<short>(std::max<LONG>(interior.bottom + kMargin, exteriorHeight));
        exterior = RECT{0, 0, width, divider};
        buttonsTop = static_cast<short>(divider + kMargin);
    } else {
        width = static_cast<short>(interiorWidth + kTabExtraWidth + 2 * kMargin);
        buttonsTop = static_cast<short>(kMargin + interiorHeight + kTabExtraHeight + kMargin);
    }
    const short height = static_cast<short>(buttonsTop + kButtonHeight + kMargin);

    DWORD style = DS_MODALFRAME | DS_SETFONT | DS_3DLOOK | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    if (m_psh.dwFlags & PSH_MODELESS)
        style |= WS_VISIBLE;
    std::wstring caption = m_strCaption.GetString();
    if ((m_psh.dwFlags & PSH_PROPTITLE) && !caption.empty())
        caption = L"Properties for " + caption;
    DialogTemplateBuilder builder(style, WS_EX_CONTROLPARENT, 0, 0, width, height, caption, pointSize, face);

    const DWORD visible = WS_VISIBLE;
    builder.AddItem(WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS | (wizard ? 0 : visible), 0, kMargin, kMargin,
                    static_cast<short>(interiorWidth + kTabExtraWidth),
                    static_cast<short>(interiorHeight + kTabExtraHeight), ID_PSTABCONTROL, 0, WC_TABCONTROLW, L"");
    if (wizard) {
        builder.AddItem(WS_CHILD | SS_ETCHEDHORZ | (header ? visible : 0), 0, 0, kHeaderHeight, width, 1,
                        ID_PSTOPDIVIDER, kStaticClass, L"", L"");
        builder.AddItem(WS_CHILD | SS_ETCHEDHORZ | visible, 0, 0, static_cast<short>(exterior.bottom), width, 1,
                        ID_PSBOTTOMDIVIDER, kStaticClass, L"", L"");
    }
    // The buttons from the right edge leftwards.
    short right = static_cast<short>(width - kMargin);
    auto place = [&](int id, const wchar_t* text, bool shown, bool gapBefore = true) {
        builder.AddItem(WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | (shown ? visible : 0), 0,
                        static_cast<short>(right - kButtonWidth), buttonsTop, kButtonWidth, kButtonHeight,
                        static_cast<DWORD>(id), kButtonClass, L"", text);
        if (shown)
            right = static_cast<short>(right - kButtonWidth - (gapBefore ? kButtonGap : 0));
    };
    if (wizard) {
        place(IDHELP, L"Help", help);
        place(IDCANCEL, L"Cancel", true);
        const bool finishToo = (m_psh.dwFlags & PSH_WIZARDHASFINISH) != 0;
        if (finishToo)
            place(ID_WIZFINISH, L"Finish", true);
        // Next and, when it takes Next's place, Finish share one slot; Back
        // stands right beside them.
        const short nextLeft = static_cast<short>(right - kButtonWidth);
        place(ID_WIZNEXT, L"&Next >", true, false);
        if (!finishToo)
            builder.AddItem(WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, nextLeft, buttonsTop, kButtonWidth, kButtonHeight,
                            ID_WIZFINISH, kButtonClass, L"", L"Finish");
        place(ID_WIZBACK, L"< &Back", true);
        builder.AddItem(WS_CHILD | BS_PUSHBUTTON, 0, nextLeft, buttonsTop, kButtonWidth, kButtonHeight, IDOK,
                        kButtonClass, L"", L"OK");
        builder.AddItem(WS_CHILD | BS_PUSHBUTTON, 0, nextLeft, buttonsTop, kButtonWidth, kButtonHeight, ID_APPLY_NOW,
                        kButtonClass, L"", L"&Apply");
    } else {
        place(IDHELP, L"Help", help);
        place(ID_APPLY_NOW, L"&Apply", !(m_psh.dwFlags & PSH_NOAPPLYNOW));
        place(IDCANCEL, L"Cancel", true);
        place(IDOK, L"OK", true);
    }
    m_pageArea = interior;
    m_exteriorArea = exterior;
    return builder.Bytes();
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_hWnd)
        return -1;
    m_psh.dwFlags &= ~PSH_MODELESS;
    m_modal = true;
    m_ended = false;
    m_changing = false;
    const std::vector<BYTE> bytes = BuildTemplate();
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : (AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr);
    m_psh.hwndParent = owner;
    CWndCreationHook hook(this);
    return ::DialogBoxFromTemplate(bytes.data(), bytes.size(), owner, &AfxDlgProc, 0);
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle)
{
    (void)style;
    (void)exStyle;
    if (m_hWnd)
        return FALSE;
    m_psh.dwFlags |= PSH_MODELESS;
    m_modal = false;
    m_ended = false;
    m_changing = false;
    if (parent)
        m_pParentWnd = parent;
    const std::vector<BYTE> bytes = BuildTemplate();
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    m_psh.hwndParent = owner;
    CWndCreationHook hook(this);
    return ::CreateDialogFromTemplate(bytes.data(), bytes.size(), owner, &AfxDlgProc, 0) ? TRUE : FALSE;
}

void CPropertySheet::EndDialog(int result)
{
    if (!m_hWnd)
        return;
    m_ended = true;
    if (m_modal)
        ::EndDialog(m_hWnd, result);
    else
        ::DestroyWindow(m_hWnd);
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM)
{
    Default();
    BuildChildren();
    if (!Alive())
        return FALSE;
    return OnInitDialog();
}

BOOL CPropertySheet::OnInitDialog() { return TRUE; }

void CPropertySheet::BuildChildren()
{
    if (IsWizard()) {
        ::MapDialogRect(m_hWnd, &m_pageArea);
        ::MapDialogRect(m_hWnd, &m_exteriorArea);
        m_exteriorArea.bottom = std::max<LONG>(m_exteriorArea.bottom, m_pageArea.bottom);
        SetWizardButtons(m_wizardButtons ? m_wizardButtons : (PSWIZB_BACK | PSWIZB_NEXT));
    } else {
        HWND tab = Item(ID_PSTABCONTROL);
        for (int i = 0; i < GetPageCount(); ++i)
            AddTab(i);
        RECT area{};
        ::GetWindowRect(tab, &area);
        POINT topLeft{area.left, area.top};
        ::ScreenToClient(m_hWnd, &topLeft);
        area = RECT{topLeft.x, topLeft.y, topLeft.x + area.right - area.left, topLeft.y + area.bottom - area.top};
        ::SendMessageW(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
        m_pageArea = m_exteriorArea = area;
        if (m_psh.dwFlags & PSH_NOAPPLYNOW)
            ::ShowWindow(Item(ID_APPLY_NOW), SW_HIDE);
        ::EnableWindow(Item(ID_APPLY_NOW), FALSE);
    }
    const int start = std::clamp(static_cast<int>(m_psh.nStartPage), 0, std::max(GetPageCount() - 1, 0));
    if (GetPageCount() > 0)
        ChangePage(start, 1);
}

bool CPropertySheet::Alive() const { return m_hWnd && ::IsWindow(m_hWnd) && !m_ended; }

int CPropertySheet::IndexOfTemplate(UINT_PTR id) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (reinterpret_cast<UINT_PTR>(m_pages[static_cast<size_t>(i)]->m_psp.pszTemplate) == id)
            return i;
    return -1;
}

bool CPropertySheet::CreatePage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page)
        return false;
    if (page->m_hWnd)
        return true;
    PROPSHEETPAGEW& psp = page->m_psp;
    if ((psp.dwFlags & PSP_USECALLBACK) && psp.pfnCallback && !psp.pfnCallback(nullptr, PSPCB_CREATE, &psp))
        return false;
    auto t = LoadPageTemplate(*page);
    if (!t)
        return false;
    CWndCreationHook hook(page);
    HWND hwnd = ::CreateDialogFromTemplate(t->bytes.data(), t->bytes.size(), m_hWnd, &AfxDlgProc,
                                           reinterpret_cast<LPARAM>(&psp));
    if (!hwnd || !Alive())
        return false;
    // Pages follow the tab control in z-order, and so in tab order; placed
    // first, so that the tab control, which holds them, paints beneath them.
    PlacePage(index);
    ::SetWindowPos(hwnd, Item(ID_PSTABCONTROL), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

void CPropertySheet::PlacePage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page || !page->m_hWnd)
        return;
    const RECT& r = IsWizard() && PageHidesHeader(index) ? m_exteriorArea : m_pageArea;
    ::MoveWindow(page->m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

LRESULT CPropertySheet::NotifyPage(int index, UINT code, LPARAM lParam)
{
    CPropertyPage* page = GetPage(index);
    if (!page || !page->m_hWnd)
        return 0;
    PSHNOTIFY notice{{m_hWnd, 0, code}, lParam};
    return ::SendMessageW(page->m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
}

// Leaves the current page (which may refuse) for `target`, skipping pages
// that refuse to be shown in the direction of travel. When no page takes
// over, the former page becomes current again.
bool CPropertySheet::ChangePage(int target, int direction)
{
    const bool outer = !m_changing;
    m_changing = true;
    const bool changed = ChangePageNow(target, direction);
    if (outer && m_hWnd)
        m_changing = false;
    return changed;
}

bool CPropertySheet::ChangePageNow(int target, int direction)
{
    const int former = m_current;
    if (target < 0 || target >= GetPageCount())
        return false;
    if (former >= 0 && target == former)
        return true;
    if (former >= 0 && NotifyPage(former, PSN_KILLACTIVE) != 0)
        return false;
    if (!Alive())
        return false;
    for (int guard = 0; target >= 0 && target < GetPageCount() && guard <= GetPageCount(); ++guard) {
        if (!CreatePage(target)) {
            if (!Alive())
                return false;
            target += direction;
            continue;
        }
        const LRESULT answer = NotifyPage(target, PSN_SETACTIVE);
        if (!Alive())
            return false;
        if (answer == 0) {
            ShowPage(target);
            return true;
        }
        target = answer == -1 ? target + direction : IndexOfTemplate(static_cast<UINT_PTR>(answer));
    }
    if (former >= 0 && GetPage(former) && GetPage(former)->m_hWnd) {
        NotifyPage(former, PSN_SETACTIVE);
        if (Alive())
            ShowPage(former);
    }
    return false;
}

void CPropertySheet::ShowPage(int index)
{
    const int former = m_current;
    m_current = index;
    CPropertyPage* page = GetPage(index);
    PlacePage(index);
    ::ShowWindow(page->m_hWnd, SW_SHOW);
    if (former != index && GetPage(former) && GetPage(former)->m_hWnd)
        ::ShowWindow(GetPage(former)->m_hWnd, SW_HIDE);
    ::SendMessageW(Item(ID_PSTABCONTROL), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    UpdateHeader();
    HWND first = ::GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE);
    if (first && ::IsWindowVisible(m_hWnd))
        ::SetFocus(first);
}

void CPropertySheet::UpdateHeader()
{
    if (!IsWizard())
        return;
    const bool header = HasHeader() && !PageHidesHeader(m_current);
    if (HWND divider = Item(ID_PSTOPDIVIDER))
        ::ShowWindow(divider, header ? SW_SHOW : SW_HIDE);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CPropertySheet::PaintHeader()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (!dc)
        return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    CPropertyPage* page = GetPage(m_current);
    HWND divider = Item(ID_PSTOPDIVIDER);
    if (page && IsWizard() && HasHeader() && !PageHidesHeader(m_current) && divider) {
        RECT line{};
        ::GetWindowRect(divider, &line);
        POINT p{line.left, line.top};
        ::ScreenToClient(m_hWnd, &p);
        RECT band{0, 0, client.right, p.y};
        ::FillRect(dc, &band, ::GetSysColorBrush(COLOR_WINDOW));
        HFONT font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
        LOGFONTW lf{};
        HFONT bold = nullptr;
        if (font && ::GetObjectW(font, sizeof lf, &lf)) {
            lf.lfWeight = FW_BOLD;
            bold = ::CreateFontIndirectW(&lf);
        }
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        HGDIOBJ old = ::SelectObject(dc, bold ? bold : font);
        RECT title{22, 8, client.right - 60, band.bottom / 2 + 2};
        ::DrawTextW(dc, page->m_strHeaderTitle.GetString(), -1, &title, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        if (font)
            ::SelectObject(dc, font);
        RECT subtitle{44, band.bottom / 2 + 2, client.right - 60, band.bottom - 2};
        ::DrawTextW(dc, page->m_strHeaderSubTitle.GetString(), -1, &subtitle, DT_WORDBREAK | DT_NOPREFIX);
        ::SelectObject(dc, old);
        if (bold)
            ::DeleteObject(bold);
        PaintHeaderBitmap(dc, band);
    }
    ::EndPaint(m_hWnd, &ps);
}

// The sheet's header picture at the right end of the band (PSH_HEADER).
void CPropertySheet::PaintHeaderBitmap(HDC dc, const RECT& band)
{
    if (!(m_psh.dwFlags & PSH_HEADER))
        return;
    const bool given = (m_psh.dwFlags & PSH_USEHBMHEADER) != 0;
    HBITMAP picture = given ? m_psh.hbmHeader
                            : ::LoadBitmapW(static_cast<HINSTANCE>(m_psh.hInstance), m_psh.pszbmHeader);
    BITMAP info{};
    if (picture && ::GetObjectW(picture, sizeof info, &info)) {
        HDC source = ::CreateCompatibleDC(dc);
        HGDIOBJ former = ::SelectObject(source, picture);
        const int height = std::min<int>(info.bmHeight, band.bottom - band.top);
        ::BitBlt(dc, band.right - info.bmWidth - 4, band.top + (band.bottom - band.top - height) / 2, info.bmWidth,
                 height, source, 0, 0, SRCCOPY);
        ::SelectObject(source, former);
        ::DeleteDC(source);
    }
    if (picture && !given)
        ::DeleteObject(picture);
}

bool CPropertySheet::Apply(bool closing)
{
    if (m_current >= 0 && NotifyPage(m_current, PSN_KILLACTIVE) != 0)
        return false;
    for (int i = 0; i < GetPageCount() && Alive(); ++i) {
        if (!GetPage(i)->m_hWnd)
            continue;
        const LRESULT answer = NotifyPage(i, PSN_APPLY, closing ? TRUE : FALSE);
        if (!Alive())
            return false;
        if (answer == PSNRET_INVALID) {
            ChangePage(i, 1);
            return false;
        }
        if (answer == PSNRET_INVALID_NOCHANGEPAGE)
            return false;
    }
    if (!Alive())
        return false;
    m_changed.clear();
    ::EnableWindow(Item(ID_APPLY_NOW), FALSE);
    return true;
}

void CPropertySheet::Cancel()
{
    if (m_current >= 0 && NotifyPage(m_current, PSN_QUERYCANCEL) != 0)
        return;
    for (int i = 0; i < GetPageCount() && Alive(); ++i)
        NotifyPage(i, PSN_RESET);
    if (Alive())
        EndDialog(IDCANCEL);
}

void CPropertySheet::WizardNext()
{
    const LRESULT answer = NotifyPage(m_current, PSN_WIZNEXT);
    if (!Alive() || answer == -1)
        return;
    const int target = answer == 0 ? m_current + 1 : IndexOfTemplate(static_cast<UINT_PTR>(answer));
    ChangePage(target, 1);
}

void CPropertySheet::WizardBack()
{
    const LRESULT answer = NotifyPage(m_current, PSN_WIZBACK);
    if (!Alive() || answer == -1)
        return;
    const int target = answer == 0 ? m_current - 1 : IndexOfTemplate(static_cast<UINT_PTR>(answer));
    ChangePage(target, -1);
}

void CPropertySheet::WizardFinish()
{
    const LRESULT answer = NotifyPage(m_current, PSN_WIZFINISH);
    if (Alive() && answer == 0)
        EndDialog(ID_WIZFINISH);
}

void CPropertySheet::SetDefaultButton()
{
    int id = IDOK;
    if (IsWizard()) {
        HWND next = Item(ID_WIZNEXT), finish = Item(ID_WIZFINISH);
        if (Shown(next) && ::IsWindowEnabled(next))
            id = ID_WIZNEXT;
        else if (Shown(finish) && ::IsWindowEnabled(finish))
            id = ID_WIZFINISH;
        else
            id = IDCANCEL;
    }
    ::SendMessageW(m_hWnd, DM_SETDEFID, static_cast<WPARAM>(id), 0);
}

// The buttons of the sheet. A disabled or hidden button does nothing, also
// when pressed by PSM_PRESSBUTTON or a key.
LRESULT CPropertySheet::SheetCommand(WPARAM wParam, LPARAM)
{
    const int id = LOWORD(wParam);
    HWND button = Item(id);
    if (button && (!::IsWindowEnabled(button) || !Shown(button)) && id != IDCANCEL)
        return 0;
    switch (id) {
    case IDOK:
        if (!IsWizard() && Apply(true) && Alive())
            EndDialog(IDOK);
        break;
    case ID_APPLY_NOW:
        if (!IsWizard())
            Apply(false);
        break;
    case IDCANCEL:
        if (!button || ::IsWindowEnabled(button))
            Cancel();
        break;
    case IDHELP:
        NotifyPage(m_current, PSN_HELP);
        break;
    case ID_WIZNEXT:
        WizardNext();
        break;
    case ID_WIZBACK:
        WizardBack();
        break;
    case ID_WIZFINISH:
        WizardFinish();
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CPropertySheet::SheetMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    *handled = true;
    switch (message) {
    case PSM_SETWIZBUTTONS: {
        const DWORD flags = static_cast<DWORD>(lParam);
        m_wizardButtons = flags;
        ::EnableWindow(Item(ID_WIZBACK), (flags & PSWIZB_BACK) != 0);
        ::EnableWindow(Item(ID_WIZNEXT), (flags & PSWIZB_NEXT) != 0);
        const bool finishFlag = (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
        if (m_psh.dwFlags & PSH_WIZARDHASFINISH) {
            ::EnableWindow(Item(ID_WIZFINISH), !(flags & PSWIZB_DISABLEDFINISH));
        } else {
            ::ShowWindow(Item(ID_WIZNEXT), finishFlag ? SW_HIDE : SW_SHOW);
            ::ShowWindow(Item(ID_WIZFINISH), finishFlag ? SW_SHOW : SW_HIDE);
            ::EnableWindow(Item(ID_WIZFINISH), (flags & PSWIZB_FINISH) != 0);
        }
        SetDefaultButton();
        return 0;
    }
    case PSM_PRESSBUTTON: {
        static constexpr int kIds[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
        if (wParam >= std::size(kIds))
            return 0;
        const int id = kIds[wParam];
        // Pressed from inside a change of page (a page's PSN_SETACTIVE), the
        // button waits until that change is complete.
        if (m_changing)
            ::PostMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                           reinterpret_cast<LPARAM>(Item(id)));
        else
            SheetCommand(MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
        return 0;
    }
    case PSM_SETCURSEL: {
        const int index = static_cast<int>(wParam);
        return ChangePage(index, index >= m_current ? 1 : -1) ? TRUE : FALSE;
    }
    case PSM_SETCURSELID: {
        const int index = IndexOfTemplate(static_cast<UINT_PTR>(lParam));
        return ChangePage(index, index >= m_current ? 1 : -1) ? TRUE : FALSE;
    }
    case PSM_CHANGED:
        m_changed.insert(reinterpret_cast<HWND>(wParam));
        ::EnableWindow(Item(ID_APPLY_NOW), TRUE);
        return 0;
    case PSM_UNCHANGED:
        m_changed.erase(reinterpret_cast<HWND>(wParam));
        if (m_changed.empty())
            ::EnableWindow(Item(ID_APPLY_NOW), FALSE);
        return 0;
    case PSM_CANCELTOCLOSE:
        ::SetWindowTextW(Item(IDOK), L"Close");
        ::EnableWindow(Item(IDCANCEL), FALSE);
        return 0;
    case PSM_QUERYSIBLINGS:
        for (int i = 0; i < GetPageCount(); ++i) {
            CPropertyPage* page = GetPage(i);
            if (!page->m_hWnd)
                continue;
            if (const LRESULT answer = ::SendMessageW(page->m_hWnd, PSM_QUERYSIBLINGS, wParam, lParam))
                return answer;
        }
        return 0;
    case PSM_APPLY:
        return Apply(false) ? TRUE : FALSE;
    case PSM_GETTABCONTROL:
        return reinterpret_cast<LRESULT>(Item(ID_PSTABCONTROL));
    case PSM_GETCURRENTPAGEHWND:
        return reinterpret_cast<LRESULT>(GetPage(m_current) ? GetPage(m_current)->m_hWnd : nullptr);
    case PSM_ISDIALOGMESSAGE:
        return ::IsDialogMessageW(m_hWnd, reinterpret_cast<MSG*>(lParam));
    case PSM_SETTITLEW:
        SetTitle(reinterpret_cast<LPCWSTR>(lParam), static_cast<UINT>(wParam));
        return 0;
    case PSM_SETFINISHTEXTW:
        ::SetWindowTextW(Item(ID_WIZFINISH), reinterpret_cast<LPCWSTR>(lParam));
        ::ShowWindow(Item(ID_WIZNEXT), SW_HIDE);
        ::ShowWindow(Item(ID_WIZBACK), SW_HIDE);
        ::ShowWindow(Item(ID_WIZFINISH), SW_SHOW);
        ::EnableWindow(Item(ID_WIZFINISH), TRUE);
        SetDefaultButton();
        return 0;
    case PSM_SETHEADERTITLEW:
    case PSM_SETHEADERSUBTITLEW:
        if (CPropertyPage* page = GetPage(static_cast<int>(wParam))) {
            const auto* text = reinterpret_cast<LPCWSTR>(lParam);
            (message == PSM_SETHEADERTITLEW ? page->m_strHeaderTitle : page->m_strHeaderSubTitle) = text ? text : L"";
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        }
        return 0;
    case PSM_HWNDTOINDEX:
        for (int i = 0; i < GetPageCount(); ++i)
            if (GetPage(i)->m_hWnd && GetPage(i)->m_hWnd == reinterpret_cast<HWND>(wParam))
                return i;
        return -1;
    case PSM_INDEXTOHWND:
        return reinterpret_cast<LRESULT>(GetPage(static_cast<int>(wParam)) ? GetPage(static_cast<int>(wParam))->m_hWnd
                                                                           : nullptr);
    case PSM_IDTOINDEX:
        return IndexOfTemplate(static_cast<UINT_PTR>(lParam));
    case PSM_INDEXTOID:
        return GetPage(static_cast<int>(wParam))
                   ? static_cast<LRESULT>(reinterpret_cast<UINT_PTR>(GetPage(static_cast<int>(wParam))->m_psp.pszTemplate))
                   : 0;
    default:
        *handled = false;
        return 0;
    }
}

LRESULT CPropertySheet::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (reinterpret_cast<HWND>(lParam) == nullptr || ::GetParent(reinterpret_cast<HWND>(lParam)) == m_hWnd) {
            switch (LOWORD(wParam)) {
            case IDOK:
            case IDCANCEL:
            case IDHELP:
            case ID_APPLY_NOW:
            case ID_WIZBACK:
            case ID_WIZNEXT:
            case ID_WIZFINISH:
                return SheetCommand(wParam, lParam);
            default:
                break;
            }
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == static_cast<UINT_PTR>(ID_PSTABCONTROL) && !IsWizard()) {
            if (header->code == TCN_SELCHANGING)
                return m_current >= 0 ? NotifyPage(m_current, PSN_KILLACTIVE) : 0;
            if (header->code == TCN_SELCHANGE) {
                const int chosen = static_cast<int>(::SendMessageW(header->hwndFrom, TCM_GETCURSEL, 0, 0));
                // The page being left has already agreed: enter the new one directly.
                const int former = m_current;
                m_current = -1;
                if (!ChangePage(chosen, 1) && Alive()) {
                    m_current = former;
                    ::SendMessageW(header->hwndFrom, TCM_SETCURSEL, static_cast<WPARAM>(former), 0);
                }
                if (Alive() && m_current >= 0 && m_current != former && GetPage(former) && GetPage(former)->m_hWnd)
                    ::ShowWindow(GetPage(former)->m_hWnd, SW_HIDE);
                return 0;
            }
        }
        break;
    }
    case WM_PAINT:
        PaintHeader();
        return 0;
    case WM_CLOSE:
        SheetCommand(MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    default: {
        bool handled = false;
        const LRESULT result = SheetMessage(message, wParam, lParam, &handled);
        if (handled)
            return result;
        break;
    }
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg)
{
    if (!msg || !m_hWnd || m_modal)
        return FALSE;
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return FALSE;
    return ::IsDialogMessageW(m_hWnd, msg);
}

#include "framework/bcg/CBCGPToolBar.h"

#include "framework/afx/CCmdUI.h"
#include "framework/afx/CFrameWnd.h"
#include "framework/bcg/BCGPControlBarStyles.h"
#include "framework/bcg/BCGPControlPaint.h"
#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPKeyHelper.h"
#include "framework/bcg/CBCGPRegistry.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/bcg/CBCGPWorkspace.h"
#include "framework/comctl/ToolTips.h"
#include "framework/gdi/Drawing.h"
#include "framework/res/Resources.h"
#include "framework/user/MouseTracking.h"
#include "framework/win/RectFunctions.h"
#include "framework/user/Messaging.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>

IMPLEMENT_DYNCREATE(CBCGPToolBar, CBCGPWnd)

BOOL CBCGPToolBar::m_bShowTooltips = TRUE;
BOOL CBCGPToolBar::m_bShowShortcutKeys = TRUE;

BEGIN_MESSAGE_MAP(CBCGPToolBar, CBCGPWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

namespace {

constexpr int kBarMargin = 2;

thread_local std::vector<CBCGPToolBar*> t_toolbars;
thread_local BOOL t_customizing = FALSE;
thread_local CBCGPToolBar* t_selectedBar = nullptr;

// Update handlers set a button's enabled and checked styles through this.
class CToolbarCmdUI : public CCmdUI {
public:
    CBCGPToolbarButton* button = nullptr;
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        button->m_nStyle = on ? (button->m_nStyle & ~TBBS_DISABLED) : (button->m_nStyle | TBBS_DISABLED);
    }
    void SetCheck(int check) override
    {
        button->m_nStyle = check ? (button->m_nStyle | TBBS_CHECKED) : (button->m_nStyle & ~TBBS_CHECKED);
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(LPCWSTR) override {}
};

// The stored button list: for each button its class name, command, image,
// style, text and text-shown flag, little-endian.
class Writer {
public:
    std::vector<BYTE> bytes;
    void Put(const void* data, size_t size)
    {
        const auto* p = static_cast<const BYTE*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    template <class T> void Put(T value) { Put(&value, sizeof value); }
};

class Reader {
public:
    Reader(const std::vector<BYTE>& data) : m_data(data) {}
    bool Get(void* out, size_t size)
    {
        if (m_data.size() - m_at < size)
            return false;
        std::memcpy(out, m_data.data() + m_at, size);
        m_at += size;
        return true;
    }
    template <class T> bool Get(T& value) { return Get(&value, sizeof value); }
    bool AtEnd() const { return m_at == m_data.size(); }

private:
    const std::vector<BYTE>& m_data;
    size_t m_at = 0;
};

} // namespace

CBCGPToolBar::CBCGPToolBar() { t_toolbars.push_back(this); }

CBCGPToolBar::~CBCGPToolBar()
{
    std::erase(t_toolbars, this);
    if (t_selectedBar == this)
        t_selectedBar = nullptr;
}

void CBCGPToolBar::SetShowTooltips(BOOL show, BOOL withShortcutKeys)
{
    m_bShowTooltips = show;
    m_bShowShortcutKeys = withShortcutKeys;
    for (CBCGPToolBar* bar : t_toolbars)
        bar->ActivateTooltip();
}

void CBCGPToolBar::ActivateTooltip()
{
    if (m_toolTip.m_hWnd)
        m_toolTip.Activate(m_bShowTooltips && !t_customizing);
}

void CBCGPToolBar::UpdateTooltips()
{
    if (!m_toolTip.m_hWnd)
        return;
    for (int id = 1; id <= m_toolCount; ++id)
        m_toolTip.DelTool(this, static_cast<UINT_PTR>(id));
    m_toolCount = GetCount();
    for (int i = 0; i < m_toolCount; ++i) {
        const CBCGPToolbarButton* button = m_buttons[static_cast<size_t>(i)].get();
        if (button->m_nID != 0)
            m_toolTip.AddTool(this, LPSTR_TEXTCALLBACKW, &button->m_rect, static_cast<UINT_PTR>(i + 1));
    }
}

CString CBCGPToolBar::GetButtonTip(int index) const
{
    const CBCGPToolbarButton* button = GetButton(index);
    if (!button || button->m_nID == 0)
        return CString();
    std::wstring tip = button->m_strText.GetString();
    if (tip.empty() && button->m_nID != static_cast<UINT>(-1)) {
        // A command's string is "<description>\n<tip>".
        const std::wstring text = LoadResourceString(button->m_nID);
        const size_t newline = text.find(L'\n');
        tip = newline == std::wstring::npos ? std::wstring() : text.substr(newline + 1);
        if (const size_t next = tip.find(L'\n'); next != std::wstring::npos)
            tip.resize(next);
    }
    std::erase(tip, L'&');
    CString result = tip.c_str();
    if (m_bShowShortcutKeys && !result.IsEmpty()) {
        const CFrameWnd* frame = GetParentFrame();
        const CString shortcut = frame ? CBCGPKeyHelper::FindShortcut(frame->m_hAccelTable, button->m_nID) : CString();
        if (!shortcut.IsEmpty())
            result += L" (" + shortcut + L")";
    }
    return result;
}

BOOL CBCGPToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == TTN_GETDISPINFOW && m_toolTip.m_hWnd && header->hwndFrom == m_toolTip.m_hWnd) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        const CString tip = GetButtonTip(static_cast<int>(header->idFrom) - 1);
        wcsncpy(info->szText, tip.GetString(), std::size(info->szText) - 1);
        info->szText[std::size(info->szText) - 1] = L'\0';
        info->lpszText = info->szText;
        if (result)
            *result = 0;
        return TRUE;
    }
    return CBCGPWnd::OnNotify(wParam, lParam, result);
}

const std::vector<CBCGPToolBar*>& CBCGPToolBar::GetAllToolbars() { return t_toolbars; }

BOOL CBCGPToolBar::IsCustomizeMode() { return t_customizing; }

CBCGPToolBar* CBCGPToolBar::GetSelectedBar() { return t_selectedBar; }

void CBCGPToolBar::SetCustomizeMode(BOOL customizing)
{
    t_customizing = customizing;
    for (CBCGPToolBar* bar : t_toolbars) {
        bar->m_iSelected = -1;
        if (bar->m_hWnd)
            ::InvalidateRect(bar->m_hWnd, nullptr, TRUE);
        bar->ActivateTooltip();
    }
    t_selectedBar = nullptr;
}

CBCGPToolBar* CBCGPToolBar::ToolbarAt(POINT screen)
{
    for (CBCGPToolBar* bar : t_toolbars) {
        if (!bar->m_hWnd || !::IsWindowVisible(bar->m_hWnd))
            continue;
        RECT r{};
        bar->GetWindowRect(&r);
        if (::PtInRect(&r, screen))
            return bar;
    }
    return nullptr;
}

int CBCGPToolBar::DropIndex(POINT client) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const RECT& r = m_buttons[static_cast<size_t>(i)]->m_rect;
        if (client.x < (r.left + r.right) / 2)
            return i;
    }
    return GetCount();
}

CBCGPToolBar* CBCGPToolBar::DropButton(const CBCGPToolbarButton& button, POINT screen)
{
    CBCGPToolBar* target = ToolbarAt(screen);
    if (!target)
        return nullptr;
    POINT client = screen;
    target->ScreenToClient(&client);
    const int at = target->InsertButton(button, target->DropIndex(client));
    if (at < 0)
        return nullptr;
    target->SelectOnly(at);
    return target;
}

void CBCGPToolBar::SelectOnly(int index)
{
    for (CBCGPToolBar* bar : t_toolbars)
        if (bar->m_iSelected >= 0) {
            bar->m_iSelected = -1;
            if (bar->m_hWnd)
                ::InvalidateRect(bar->m_hWnd, nullptr, TRUE);
        }
    m_iSelected = index;
    t_selectedBar = index >= 0 ? this : nullptr;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CBCGPToolBar::DropDraggedButton(POINT screen)
{
    const int source = m_iDragSource;
    const CBCGPToolbarButton* button = GetButton(source);
    if (!button)
        return;
    CBCGPToolBar* target = ToolbarAt(screen);
    if (!target) {
        RemoveButton(source);
        SelectOnly(-1);
        return;
    }
    POINT client = screen;
    target->ScreenToClient(&client);
    const int at = target->DropIndex(client);
    if (target == this && (at == source || at == source + 1))
        return; // dropped where it was
    // The copy goes in first, so the source is still there to copy from.
    const int placed = target->InsertButton(*button, at);
    if (placed < 0)
        return;
    const int sourceNow = target == this && placed <= source ? source + 1 : source;
    RemoveButton(sourceNow);
    target->SelectOnly(target == this && sourceNow < placed ? placed - 1 : placed);
}

BOOL CBCGPToolBar::RestoreOriginalState()
{
    return m_uiOriginalResID ? LoadToolBar(m_uiOriginalResID, m_uiOriginalImagesID) : FALSE;
}

BOOL CBCGPToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    m_dwBarStyle = style & 0xFFFFu;
    const DWORD windowStyle = (style & 0xFFFF0000u) | WS_CHILD;
    if (!CWnd::Create(AfxRegisterWndClass(L"BCGPToolBar", CS_DBLCLKS), L"", windowStyle, RECT{0, 0, 100, 30}, parent,
                      id))
        return FALSE;
    for (auto& button : m_buttons)
        button->OnChangeParentWnd(this);
    RegisterToolTipClass();
    if (m_toolTip.Create(this, TTS_ALWAYSTIP))
        ActivateTooltip();
    AdjustLayout();
    return TRUE;
}

BOOL CBCGPToolBar::LoadToolBar(UINT resourceId, UINT imagesId)
{
    const ResourceBytes bytes = FindResourceBytes(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(resourceId)), RT_TOOLBAR);
    if (!bytes || bytes.size < 8)
        return FALSE;
    auto word = [&](size_t i) { return static_cast<WORD>(bytes.data[2 * i] | (bytes.data[2 * i + 1] << 8)); };
    const WORD version = word(0), width = word(1), height = word(2), count = word(3);
    if (version != 1 || width == 0 || height == 0 || width > 256 || height > 256 ||
        bytes.size < 8 + 2 * static_cast<size_t>(count))
        return FALSE;
    HBITMAP bitmap = ::LoadBitmapW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(imagesId ? imagesId : resourceId)));
    if (!bitmap)
        return FALSE;
    CImageList images;
    CBitmap image;
    image.Attach(bitmap);
    if (!images.Create(width, height, ILC_COLOR32 | ILC_MASK, 0, count) || images.Add(&image, RGB(192, 192, 192)) < 0)
        return FALSE;
    RemoveAllButtons();
    m_images.DeleteImageList();
    m_images.Attach(images.Detach());
    m_sizeImage = SIZE{width, height};
    m_uiOriginalResID = resourceId;
    m_uiOriginalImagesID = imagesId;
    int nextImage = 0;
    for (WORD i = 0; i < count; ++i) {
        const UINT id = word(4 + i);
        InsertButton(CBCGPToolbarButton(id, id ? nextImage++ : -1));
    }
    AdjustLayout();
    return TRUE;
}

int CBCGPToolBar::InsertButton(const CBCGPToolbarButton& button, int index)
{
    const CRuntimeClass* cls = button.GetRuntimeClass();
    std::unique_ptr<CObject> object(cls ? cls->CreateObject() : nullptr);
    auto* copy = dynamic_cast<CBCGPToolbarButton*>(object.get());
    if (!copy)
        return -1;
    object.release();
    copy->CopyFrom(button);
    if (index < 0 || index > GetCount())
        index = GetCount();
    m_buttons.insert(m_buttons.begin() + index, std::unique_ptr<CBCGPToolbarButton>(copy));
    if (m_iSelected >= index)
        ++m_iSelected;
    if (m_hWnd)
        copy->OnChangeParentWnd(this);
    AdjustLayout();
    return index;
}

int CBCGPToolBar::InsertSeparator(int index) { return InsertButton(CBCGPToolbarButton(0, -1), index); }

BOOL CBCGPToolBar::RemoveButton(int index)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_buttons.erase(m_buttons.begin() + index);
    m_iHot = m_iPressed = m_iSelected = -1;
    AdjustLayout();
    return TRUE;
}

int CBCGPToolBar::ReplaceButton(UINT id, const CBCGPToolbarButton& button)
{
    int replaced = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)]->m_nID == id && !m_buttons[static_cast<size_t>(i)]->IsSeparator()) {
            RemoveButton(i);
            InsertButton(button, i);
            ++replaced;
        }
    return replaced;
}

void CBCGPToolBar::RemoveAllButtons()
{
    m_buttons.clear();
    m_iHot = m_iPressed = m_iSelected = -1;
}

CBCGPToolbarButton* CBCGPToolBar::GetButton(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<size_t>(index)].get() : nullptr;
}

int CBCGPToolBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)]->m_nID == id)
            return i;
    return -1;
}

int CBCGPToolBar::HitTest(POINT point) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (!m_buttons[static_cast<size_t>(i)]->IsSeparator() && ::PtInRect(&m_buttons[static_cast<size_t>(i)]->m_rect, point))
            return i;
    return -1;
}

SIZE CBCGPToolBar::CalcFixedLayout()
{
    CClientDC dc(this);
    LONG width = 2 * kBarMargin, height = m_sizeImage.cy + 7;
    for (auto& button : m_buttons) {
        const SIZE size = button->OnCalculateSize(m_hWnd ? &dc : nullptr, m_sizeImage, TRUE);
        width += size.cx;
        height = std::max(height, size.cy);
    }
    return SIZE{width, height + 2 * kBarMargin};
}

void CBCGPToolBar::AdjustLayout()
{
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    RECT client{};
    GetClientRect(&client);
    LONG x = kBarMargin;
    for (auto& button : m_buttons) {
        const SIZE size = button->OnCalculateSize(&dc, m_sizeImage, TRUE);
        button->m_rect = RECT{x, kBarMargin, x + size.cx, client.bottom - kBarMargin};
        button->OnMove();
        x += size.cx;
    }
    UpdateTooltips();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    // A bar whose height changed asks its frame for a new layout.
    RECT window{};
    GetWindowRect(&window);
    if (window.bottom - window.top != CalcFixedLayout().cy)
        if (CFrameWnd* frame = GetParentFrame())
            frame->RecalcLayout();
}

LRESULT CBCGPToolBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!layout)
        return FALSE;
    RECT& area = layout->rect;
    const LONG height = std::min<LONG>(CalcFixedLayout().cy, std::max<LONG>(0, area.bottom - area.top));
    if (m_dwBarStyle & CBRS_ALIGN_BOTTOM) {
        ::MoveWindow(m_hWnd, area.left, area.bottom - height, area.right - area.left, height, TRUE);
        area.bottom -= height;
    } else {
        ::MoveWindow(m_hWnd, area.left, area.top, area.right - area.left, height, TRUE);
        area.top += height;
    }
    AdjustLayout();
    return TRUE;
}

CWnd* CBCGPToolBar::CommandTarget() const
{
    if (CFrameWnd* frame = GetParentFrame())
        return frame;
    return GetOwner();
}

LRESULT CBCGPToolBar::OnIdleUpdateCmdUI(WPARAM disableIfNoHandler, LPARAM)
{
    CWnd* target = CommandTarget();
    if (!target)
        return 0;
    const HWND self = m_hWnd;
    bool changed = false;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        CBCGPToolbarButton* button = m_buttons[i].get();
        if (button->IsSeparator())
            continue;
        const UINT before = button->m_nStyle;
        CToolbarCmdUI state;
        state.button = button;
        state.m_nID = button->m_nID;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(m_buttons.size());
        state.m_pOther = this;
        state.DoUpdate(target, static_cast<BOOL>(disableIfNoHandler));
        // A handler may have destroyed the bar.
        if (!::IsWindow(self) || FromHandlePermanent(self) != this)
            return 0;
        changed = changed || before != button->m_nStyle;
    }
    if (changed)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}

UINT CBCGPToolBar::ButtonState(int index) const
{
    const CBCGPToolbarButton* button = GetButton(index);
    UINT state = CBCGPVisualManager::ButtonNormal;
    if (!button)
        return state;
    if (button->m_nStyle & TBBS_DISABLED)
        return CBCGPVisualManager::ButtonDisabled;
    if (button->m_nStyle & TBBS_CHECKED)
        state |= CBCGPVisualManager::ButtonChecked;
    if (index == m_iHot)
        state |= CBCGPVisualManager::ButtonHighlighted;
    if (index == m_iPressed && index == m_iHot)
        state |= CBCGPVisualManager::ButtonPressed;
    if (index == m_iSelected)
        state |= CBCGPVisualManager::ButtonPressed | CBCGPVisualManager::ButtonChecked;
    return state;
}

void CBCGPToolBar::OnPaint()
{
    CPaintDC dc(this);
    Render(&dc);
}

LRESULT CBCGPToolBar::OnPrintClient(WPARAM dc, LPARAM)
{
    return BCGPRenderPrintClient(dc, [this](CDC* target) { Render(target); });
}

void CBCGPToolBar::Render(CDC* dc)
{
    RECT client{};
    GetClientRect(&client);
    CBCGPVisualManager::GetInstance()->PaintBarBackground(dc, this, client, client);
    HGDIOBJ oldFont = dc->SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < GetCount(); ++i)
        m_buttons[static_cast<size_t>(i)]->OnDraw(dc, m_buttons[static_cast<size_t>(i)]->m_rect, this, ButtonState(i));
    if (oldFont)
        dc->SelectObject(oldFont);
}

void CBCGPToolBar::OnMouseMove(UINT, POINT point)
{
    if (t_customizing && m_iDragSource >= 0) {
        constexpr LONG kDragDistance = 4;
        if (std::abs(point.x - m_ptDragStart.x) > kDragDistance || std::abs(point.y - m_ptDragStart.y) > kDragDistance)
            m_bDragging = true;
        return;
    }
    const int hot = HitTest(point);
    if (hot == m_iHot)
        return;
    if (m_iHot < 0) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
    }
    m_iHot = hot;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CBCGPToolBar::OnMouseLeave(WPARAM, LPARAM)
{
    m_iHot = -1;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}

void CBCGPToolBar::OnLButtonDown(UINT, POINT point)
{
    const int index = HitTest(point);
    const CBCGPToolbarButton* button = GetButton(index);
    if (t_customizing) {
        // Customising: the click selects, whatever the button's state.
        for (CBCGPToolBar* bar : t_toolbars)
            if (bar != this && bar->m_iSelected >= 0) {
                bar->m_iSelected = -1;
                ::InvalidateRect(bar->m_hWnd, nullptr, TRUE);
            }
        m_iSelected = button ? index : -1;
        t_selectedBar = button ? this : nullptr;
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        if (button) {
            m_iDragSource = index;
            m_ptDragStart = point;
            m_bDragging = false;
            ::SetCapture(m_hWnd);
        }
        return;
    }
    if (!button || (button->m_nStyle & TBBS_DISABLED))
        return;
    m_iPressed = m_iHot = index;
    ::SetCapture(m_hWnd);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CBCGPToolBar::OnLButtonUp(UINT, POINT point)
{
    if (m_iDragSource >= 0) {
        const bool dragged = m_bDragging;
        m_bDragging = false;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        if (dragged) {
            ClientToScreen(&point);
            DropDraggedButton(point);
        }
        m_iDragSource = -1;
        return;
    }
    const int pressed = m_iPressed;
    m_iPressed = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    CBCGPToolbarButton* button = GetButton(pressed);
    if (!button || HitTest(point) != pressed || (button->m_nStyle & TBBS_DISABLED))
        return;
    if (!button->OnClick(this))
        OnSendCommand(button);
}

void CBCGPToolBar::OnRButtonUp(UINT, POINT point)
{
    CWnd* target = CommandTarget();
    if (!target)
        return;
    ClientToScreen(&point);
    target->SendMessage(BCGM_TOOLBARMENU, reinterpret_cast<WPARAM>(this),
                        MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

BOOL CBCGPToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Notices of a button's own window (a combo box) go to that button,
    // which may turn them into its command.
    HWND control = reinterpret_cast<HWND>(lParam);
    for (auto& button : m_buttons)
        if (control && button->NotifyCommand(control, HIWORD(wParam))) {
            OnSendCommand(button.get());
            return TRUE;
        }
    return CBCGPWnd::OnCommand(wParam, lParam);
}

void CBCGPToolBar::OnSendCommand(const CBCGPToolbarButton* button)
{
    if (CWnd* target = CommandTarget())
        target->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button->m_nID), 0),
                            reinterpret_cast<LPARAM>(m_hWnd));
}

CString CBCGPToolBar::StateKey(LPCWSTR profileName, int index, UINT id) const
{
    const CString path = BCGPGetRegPath(L"BCGPToolBar", profileName);
    CString key;
    if (id == static_cast<UINT>(-1))
        key.Format(L"%sBCGPToolBar-%d", path.GetString(), index == -1 ? GetDlgCtrlID() : index);
    else
        key.Format(L"%sBCGPToolBar-%d%x", path.GetString(), index, id);
    return key;
}

BOOL CBCGPToolBar::SaveState(LPCWSTR profileName, int index, UINT id)
{
    Writer out;
    out.Put(static_cast<DWORD>(m_buttons.size()));
    for (const auto& button : m_buttons) {
        const char* name = button->GetRuntimeClass()->m_lpszClassName;
        out.Put(static_cast<WORD>(std::strlen(name)));
        out.Put(name, std::strlen(name));
        out.Put(static_cast<DWORD>(button->m_nID));
        out.Put(static_cast<int32_t>(button->m_iImage));
        out.Put(static_cast<DWORD>(button->m_nStyle & ~(TBBS_CHECKED | TBBS_DISABLED)));
        out.Put(static_cast<WORD>(button->m_strText.GetLength()));
        out.Put(button->m_strText.GetString(), sizeof(wchar_t) * static_cast<size_t>(button->m_strText.GetLength()));
        out.Put(static_cast<BYTE>(button->m_bText ? 1 : 0));
    }
    CBCGPRegistry reg(FALSE);
    return reg.CreateKey(StateKey(profileName, index, id)) &&
           reg.Write(L"Buttons", out.bytes.data(), static_cast<DWORD>(out.bytes.size()));
}

BOOL CBCGPToolBar::LoadState(LPCWSTR profileName, int index, UINT id)
{
    CBCGPRegistry reg(TRUE);
    std::vector<BYTE> data;
    if (!reg.Open(StateKey(profileName, index, id)) || !reg.Read(L"Buttons", data))
        return FALSE;
    Reader in(data);
    DWORD count = 0;
    if (!in.Get(count) || count > 1024)
        return FALSE;
    std::vector<std::unique_ptr<CBCGPToolbarButton>> buttons;
    for (DWORD i = 0; i < count; ++i) {
        WORD nameLength = 0, textLength = 0;
        if (!in.Get(nameLength) || nameLength == 0 || nameLength > 255)
            return FALSE;
        std::string name(nameLength, '\0');
        DWORD command = 0, style = 0;
        int32_t image = 0;
        BYTE textShown = 0;
        if (!in.Get(name.data(), nameLength) || !in.Get(command) || !in.Get(image) || !in.Get(style) ||
            !in.Get(textLength))
            return FALSE;
        std::wstring text(textLength, L'\0');
        if (!in.Get(text.data(), sizeof(wchar_t) * textLength) || !in.Get(textShown) || textShown > 1 ||
            command > 0xFFFF || image < -1 || image > 0xFFFF || (style & ~TBBS_SEPARATOR) != 0)
            return FALSE;
        // Only button classes may be made from a stored name.
        const CRuntimeClass* cls = CRuntimeClass::FromName(name.c_str());
        if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CBCGPToolbarButton)))
            return FALSE;
        std::unique_ptr<CObject> object(cls->CreateObject());
        auto* button = dynamic_cast<CBCGPToolbarButton*>(object.get());
        if (!button)
            return FALSE;
        object.release();
        button->m_nID = command;
        button->m_iImage = image;
        button->m_nStyle = style;
        button->m_strText = text.c_str();
        button->m_bText = textShown;
        buttons.emplace_back(button);
    }
    if (!in.AtEnd())
        return FALSE;
    m_buttons = std::move(buttons);
    for (auto& button : m_buttons)
        button->OnChangeParentWnd(this);
    m_iHot = m_iPressed = m_iSelected = -1;
    AdjustLayout();
    return TRUE;
}

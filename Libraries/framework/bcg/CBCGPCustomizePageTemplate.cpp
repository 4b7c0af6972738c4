#include "framework/bcg/CBCGPCustomizePageTemplate.h"

#include "framework/comctl/Controls.h"
#include "framework/win/Styles.h"

namespace {

constexpr WORD kButtonClass = 0x80;
constexpr WORD kStaticClass = 0x82;
constexpr WORD kListBoxClass = 0x83;
constexpr short kLabelHeight = 9;
constexpr short kButtonHeight = 14;

} // namespace

CBCGPCustomizePageTemplate::CBCGPCustomizePageTemplate(const std::wstring& title)
    : m_builder(WS_CHILD | DS_CONTROL, WS_EX_CONTROLPARENT, 0, 0, kWidth, kHeight, title, 8, L"MS Shell Dlg")
{
}

void CBCGPCustomizePageTemplate::AddLabel(short x, short y, short cx, const std::wstring& text)
{
    m_builder.AddItem(WS_CHILD | WS_VISIBLE, 0, x, y, cx, kLabelHeight, 0xFFFF, kStaticClass, L"", text);
}

void CBCGPCustomizePageTemplate::AddList(UINT id, short x, short y, short cx, short cy)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;
    m_builder.AddItem(style, 0, x, y, cx, cy, id, kListBoxClass, L"", L"");
}

void CBCGPCustomizePageTemplate::AddButton(UINT id, short x, short y, short cx, const std::wstring& text)
{
    m_builder.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, x, y, cx, kButtonHeight, id, kButtonClass, L"", text);
}

void CBCGPCustomizePageTemplate::AddCheckBox(UINT id, short x, short y, short cx, const std::wstring& text)
{
    m_builder.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, x, y, cx, kButtonHeight, id,
                      kButtonClass, L"", text);
}

#include "framework/afx/CAnimateCtrl.h"

#include "framework/comctl/Controls.h"
#include "framework/user/Messaging.h"

IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

BOOL CAnimateCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    RegisterControlClasses();
    return CWnd::Create(ANIMATE_CLASSW, L"", style, rect, parent, id);
}

BOOL CAnimateCtrl::Open(UINT id, HINSTANCE module)
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, ACM_OPENW, reinterpret_cast<WPARAM>(module),
                                            reinterpret_cast<LPARAM>(MAKEINTRESOURCEW(id))));
}

BOOL CAnimateCtrl::Close() { return static_cast<BOOL>(::SendMessageW(m_hWnd, ACM_OPENW, 0, 0)); }

BOOL CAnimateCtrl::Play(UINT from, UINT to, UINT repeat)
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, ACM_PLAY, static_cast<WPARAM>(static_cast<int>(repeat)),
                                            MAKELPARAM(static_cast<WORD>(from), static_cast<WORD>(to))));
}

BOOL CAnimateCtrl::Stop() { return static_cast<BOOL>(::SendMessageW(m_hWnd, ACM_STOP, 0, 0)); }
BOOL CAnimateCtrl::IsPlaying() const { return static_cast<BOOL>(::SendMessageW(m_hWnd, ACM_ISPLAYING, 0, 0)); }

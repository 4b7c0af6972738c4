#include "framework/comctl/ChainedProcedure.h"

#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

bool ChainProcedure(HWND window, HWND owner, const ChainedProcedure& chain)
{
    if (!IsWindow(window) || GetPropW(window, chain.ownerProp))
        return false;
    SetPropW(window, chain.ownerProp, owner);
    if (!GetPropW(window, chain.formerProcProp)) // else still in the chain from an earlier control
        SetPropW(window, chain.formerProcProp,
                 reinterpret_cast<HANDLE>(
                     SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain.procedure))));
    return true;
}

void UnchainProcedure(HWND window, HWND owner, const ChainedProcedure& chain)
{
    if (!IsWindow(window) || GetPropW(window, chain.ownerProp) != owner)
        return;
    RemovePropW(window, chain.ownerProp);
    // Another procedure put in front since stays in the chain and still
    // calls ours, which then needs the window's own procedure to pass on to.
    if (GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(chain.procedure))
        return;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetPropW(window, chain.formerProcProp)));
    RemovePropW(window, chain.formerProcProp);
}

HWND ChainOwner(HWND window, const ChainedProcedure& chain)
{
    return static_cast<HWND>(GetPropW(window, chain.ownerProp));
}

LRESULT PassOnToFormerProcedure(HWND window, const ChainedProcedure& chain, UINT message, WPARAM wParam,
                                LPARAM lParam)
{
    auto former = reinterpret_cast<WNDPROC>(GetPropW(window, chain.formerProcProp));
    if (message == WM_NCDESTROY && former) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(former));
        RemovePropW(window, chain.formerProcProp);
        RemovePropW(window, chain.ownerProp);
    }
    return former ? CallWindowProcW(former, window, message, wParam, lParam)
                  : DefWindowProcW(window, message, wParam, lParam);
}

#include "framework/afx/CCmdTarget.h"

#include "framework/afx/CCmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

// WM_NOTIFY codes are negative numbers kept in 32 bits, while OnCmdMsg
// carries only their low word; update entries keep their full value.
UINT ComparableCode(UINT code)
{
    return code == static_cast<UINT>(CN_UPDATE_COMMAND_UI) ? code : LOWORD(code);
}

} // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id)
{
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->thunk; ++e) {
            const UINT entryMessage = e->pnRegistered ? *e->pnRegistered : e->nMessage;
            if (entryMessage != message || entryMessage == 0)
                continue;
            if (ComparableCode(e->nCode) != ComparableCode(code))
                continue;
            if (id < e->nID || id > e->nLastID)
                continue;
            return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT message = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    if (nCode != CN_UPDATE_COMMAND_UI) {
        const UINT kind = HIWORD(static_cast<DWORD>(nCode));
        code = LOWORD(static_cast<DWORD>(nCode));
        if (kind != 0)
            message = kind;
    }
    const AFX_MSGMAP_ENTRY* entry = FindEntry(GetMessageMap(), message, code, nID);
    if (!entry)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    AFX_MSGCALL call;
    call.message = message;
    call.id = nID;
    call.code = code;
    call.extra = pExtra;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        auto* ui = static_cast<CCmdUI*>(pExtra);
        if (!ui)
            return FALSE;
        ui->m_bContinueRouting = FALSE;
        entry->thunk(this, call);
        return ui->m_bContinueRouting ? FALSE : TRUE;
    }
    if (message == WM_NOTIFY || message == WM_REFLECT_BASE + WM_NOTIFY) {
        if (!pExtra)
            return FALSE;
    }
    return entry->thunk(this, call);
}

#pragma once
// Objects that receive commands: the message map walk and OnCmdMsg. A
// command id, a control notification, an update of a command's user-
// interface state or a WM_NOTIFY reaches the first matching entry of the
// class's map or its bases' maps; ranges match every id from first to last.
#include "framework/afx/CObject.h"
#include "framework/afx/MessageMap.h"

// Filled by OnCmdMsg instead of calling the handler, to ask whether a
// handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // nCode is CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra is the CCmdUI), a
    // control notification code, or MAKELONG(code, WM_NOTIFY) (pExtra is an
    // AFX_NOTIFY); the reflected forms carry WM_REFLECT_BASE + WM_COMMAND or
    // WM_NOTIFY in the high word. TRUE when a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

protected:
    // The first entry of the map chain that answers `message` with `code`
    // for `id`.
    static const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);
};

#pragma once
// The kit's workspace: the second base of the application object. It names
// where the layout of bars and panes is kept (the registry base under the
// application's profile key), saves and restores a frame's layout there,
// and resets it. One workspace exists at a time.
#include "framework/afx/CString.h"

class CBCGPFrameWnd;

class CBCGPWorkspace {
public:
    explicit CBCGPWorkspace(BOOL resourceSmartUpdate = FALSE);
    virtual ~CBCGPWorkspace();
    CBCGPWorkspace(const CBCGPWorkspace&) = delete;
    CBCGPWorkspace& operator=(const CBCGPWorkspace&) = delete;

    // The part of the path below the application's profile key; default
    // "Workspace".
    void SetRegistryBase(LPCWSTR base = nullptr);
    LPCWSTR GetRegistryBase() const { return m_strRegistryBase; }
    // "Software\<company>\<application>\<base>\<postfix>\" (the company part
    // left out when the application has none).
    CString GetRegSectionPath(LPCWSTR postfix = L"") const;

    // Saves the layout of every pane of the frame; TRUE when all were kept.
    virtual BOOL SaveState(CBCGPFrameWnd* frame, LPCWSTR profileName = nullptr);
    // Restores the layout saved for the frame. A layout that is missing or
    // damaged in any pane is not applied at all: the frame keeps the
    // layout its creation gave it, and FALSE is answered.
    virtual BOOL LoadState(CBCGPFrameWnd* frame, LPCWSTR profileName = nullptr);
    // Forgets the stored layout (the frames keep theirs until the next
    // start, which begins from the default).
    virtual BOOL CleanState(LPCWSTR profileName = nullptr);

    BOOL m_bResourceSmartUpdate;

private:
    CString m_strRegistryBase = L"Workspace";
};

CBCGPWorkspace* GetWorkspace();
// The path the kit's objects store themselves under: a non-empty profile
// name is the path itself (a trailing backslash added); otherwise the
// workspace's section path for the postfix.
CString BCGPGetRegPath(LPCWSTR postfix, LPCWSTR profileName = nullptr);

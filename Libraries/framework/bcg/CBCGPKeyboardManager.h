#pragma once
// The keyboard manager: a frame's accelerators rewritten at run time
// (the user's own shortcuts), saved per frame under the workspace's
// profile path and restored at the next start, and reset to the table the
// frame was made with. One manager exists at a time.
#include "framework/afx/CString.h"
#include "framework/user/Accelerators.h"

#include <map>
#include <vector>

class CFrameWnd;

class CBCGPKeyboardManager {
public:
    CBCGPKeyboardManager();
    ~CBCGPKeyboardManager();
    CBCGPKeyboardManager(const CBCGPKeyboardManager&) = delete;
    CBCGPKeyboardManager& operator=(const CBCGPKeyboardManager&) = delete;

    // Gives the frame this table (the frame's earlier table is kept as its
    // default the first time). FALSE for an empty or malformed table.
    BOOL UpdateAcellTable(const ACCEL* entries, int count, CFrameWnd* frame);
    // The frame's current table.
    std::vector<ACCEL> GetAccelerators(CFrameWnd* frame) const;
    // Key "<path>BCGPKeyboard-<frame's resource id>", value "Accelerators".
    BOOL SaveState(LPCWSTR profileName, CFrameWnd* frame);
    // A stored table that is missing or damaged leaves the frame's table.
    BOOL LoadState(LPCWSTR profileName, CFrameWnd* frame);
    // Gives every frame it changed, and that still exists, its default
    // table back.
    void ResetAll();

private:
    // Default tables by frame window (a gone frame's entry is skipped).
    struct Default {
        CFrameWnd* frame;
        std::vector<ACCEL> entries;
    };
    std::map<HWND, Default> m_defaults;
};

CBCGPKeyboardManager* GetKeyboardManager();

#pragma once
// The framework object of tool tips ("tooltips_class32").
#include "framework/afx/CWnd.h"

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    // A tip owned by `parent`'s window.
    BOOL Create(CWnd* parent, DWORD style = 0);
    // A tool that is the window itself (its mouse messages reach the tip by
    // subclassing), or, with a rectangle, that part of the window.
    BOOL AddTool(CWnd* window, LPCWSTR text, const RECT* rect = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* window, UINT_PTR id = 0);
    void UpdateTipText(LPCWSTR text, CWnd* window, UINT_PTR id = 0);
    void Activate(BOOL activate);
    int SetMaxTipWidth(int width);
    void SetDelayTime(UINT which, int milliseconds);
    void RelayEvent(MSG* msg);
    int GetToolCount() const;
};

#pragma once
// The framework object of the animation control ("SysAnimate32").
#include "framework/afx/CWnd.h"
#include "framework/comctl/Animation.h"

class CAnimateCtrl : public CWnd {
    DECLARE_DYNAMIC(CAnimateCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // A clip of the resource module (or of `module` when given).
    BOOL Open(UINT id, HINSTANCE module = nullptr);
    BOOL Close();
    // from and to are frame numbers (to 0xFFFF: the last frame); repeat -1
    // plays for ever.
    BOOL Play(UINT from, UINT to, UINT repeat);
    BOOL Stop();
    BOOL IsPlaying() const;
};

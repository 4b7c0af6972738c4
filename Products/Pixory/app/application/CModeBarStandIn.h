#pragma once
// The mode bar while the program's own tool bar is not there: a row of
// push buttons, one per mode, that hands their switch commands (29219 to
// 29225) to the mode window it sits in. Its child id is 29217.
#include "framework/afx/CWnd.h"

class CModeBarStandIn : public CWnd {
public:
    // The height the bar keeps at the top of its frame.
    static constexpr int kHeight = 28;

    BOOL CreateBar(CWnd* frame);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { delete this; }
};

#pragma once
// The colours of the kit's edit, list and combo boxes, taken from the
// visual manager when their parent asks for control colours: the answer of
// a reflected WM_CTLCOLOR* (a brush).
#include "framework/win/WinDefs.h"

class CWnd;

LRESULT BCGPEditColors(HDC dc, CWnd* control);

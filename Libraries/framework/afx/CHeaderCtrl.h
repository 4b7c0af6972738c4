#pragma once
// The framework object of a header control: creates "SysHeader32" and
// sends its messages.
#include "framework/afx/CWnd.h"
#include "framework/comctl/Header.h"
#include "framework/comctl/ImageList.h"

class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetItemCount() const;
    int InsertItem(int index, HDITEMW* item);
    BOOL DeleteItem(int index);
    BOOL GetItem(int index, HDITEMW* item) const;
    BOOL SetItem(int index, HDITEMW* item);
    BOOL GetItemRect(int index, RECT* rect) const;
    int OrderToIndex(int order) const;
    // Both fill or take one index per item; `count` must be the item count.
    BOOL GetOrderArray(int* order, int count) const;
    BOOL SetOrderArray(int count, int* order);
    // The former list (the header does not own its image list).
    HIMAGELIST SetImageList(HIMAGELIST list);
    HIMAGELIST GetImageList() const;
    int HitTest(HDHITTESTINFO* info) const;
    BOOL Layout(HDLAYOUT* layout);
};

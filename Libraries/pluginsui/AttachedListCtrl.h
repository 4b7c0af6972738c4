#pragma once
// A list-view control of a dialog run by a dialog procedure, reached through
// the framework's list wrapper for as long as the object lives.
#include "framework/afx/CListCtrl.h"
#include "framework/user/Dialog.h"

class CAttachedListCtrl : public CListCtrl {
public:
    CAttachedListCtrl(HWND dialog, int id) { Attach(::GetDlgItem(dialog, id)); }
    ~CAttachedListCtrl() override { Detach(); }
    CAttachedListCtrl(const CAttachedListCtrl&) = delete;
    CAttachedListCtrl& operator=(const CAttachedListCtrl&) = delete;
};

#pragma once
// A tool-bar button that is a combo box: the bar shows a combo box of the
// framework in the button's place, and choosing an item sends the button's
// command to the frame. The items live in the button, so copies of the
// button (the bar's own, a customised one) keep them.
#include "framework/afx/ControlWrappers.h"
#include "framework/bcg/CBCGPToolbarButton.h"

#include <memory>
#include <vector>

class CBCGPToolbarComboBoxButton : public CBCGPToolbarButton {
    DECLARE_DYNCREATE(CBCGPToolbarComboBoxButton)
public:
    CBCGPToolbarComboBoxButton() = default;
    CBCGPToolbarComboBoxButton(UINT id, int image, DWORD style = 0x3 /* CBS_DROPDOWNLIST */, int width = 150);
    ~CBCGPToolbarComboBoxButton() override;

    void CopyFrom(const CBCGPToolbarButton& source) override;
    SIZE OnCalculateSize(CDC* dc, const SIZE& imageSize, BOOL horizontal) override;
    void OnDraw(CDC* dc, const RECT& rect, CBCGPToolBar* bar, UINT state) override;
    void OnChangeParentWnd(CWnd* bar) override;
    void OnMove() override;
    BOOL NotifyCommand(HWND control, int code) override;

    int AddItem(LPCWSTR text, DWORD_PTR data = 0);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    CString GetItem(int index) const;
    DWORD_PTR GetItemData(int index) const;
    // -1 clears the selection; FALSE for a bad index.
    BOOL SelectItem(int index);
    int GetCurSel() const { return m_iSelected; }
    CComboBox* GetComboBox() const { return m_pCombo.get(); }

private:
    struct Item {
        CString text;
        DWORD_PTR data;
    };
    void FillCombo();

    std::vector<Item> m_items;
    int m_iSelected = -1;
    int m_iWidth = 150;
    DWORD m_dwStyle = 0x3;
    std::unique_ptr<CComboBox> m_pCombo;
};

#pragma once
// The kit's tool bar: a row of buttons painted by the visual manager. It
// takes its row of the frame through WM_SIZEPARENT (along the top, or the
// bottom with CBRS_ALIGN_BOTTOM), sends the command of a clicked button to
// its frame, and asks the frame's update handlers for each button's state
// when the frame is idle. Its buttons come from a tool-bar resource (type
// 241: version 1, image width and height, count, then the command ids, 0
// for a separator) with the images of a bitmap, or are inserted one by one
// as copies of button objects of any button class. The button list is
// saved to and restored from the registry. A pointer resting on a button
// shows its tip (the button's text, or the tip part of the command's
// string, and its shortcut), unless the user turned tips off or the bars
// are being customised.
#include "framework/afx/CImageList.h"
#include "framework/bcg/CBCGPToolTipCtrl.h"
#include "framework/bcg/CBCGPToolbarButton.h"
#include "framework/bcg/CBCGPWnd.h"

#include <memory>
#include <vector>

class CBCGPToolBar : public CBCGPWnd {
    DECLARE_DYNCREATE(CBCGPToolBar)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPToolBar();
    ~CBCGPToolBar() override;

    // `style`: window styles and CBRS_ALIGN_* bits.
    virtual BOOL Create(CWnd* parent, DWORD style, UINT id);
    // Buttons from tool-bar resource `resourceId` and their images from
    // bitmap `imagesId` (the same number when 0). FALSE, with the bar
    // unchanged, when either is missing or malformed.
    virtual BOOL LoadToolBar(UINT resourceId, UINT imagesId = 0);

    // Inserts a copy of `button` (an object of the same class) at `index`
    // (the end when -1); answers its index, or -1.
    int InsertButton(const CBCGPToolbarButton& button, int index = -1);
    int InsertSeparator(int index = -1);
    BOOL RemoveButton(int index);
    // Replaces every button with command `id` by a copy of `button`;
    // answers how many were replaced.
    int ReplaceButton(UINT id, const CBCGPToolbarButton& button);
    void RemoveAllButtons();
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    CBCGPToolbarButton* GetButton(int index) const;
    int CommandToIndex(UINT id) const;
    // The button under a client point, or -1.
    int HitTest(POINT point) const;

    CImageList* GetImages() { return m_images.GetSafeHandle() ? &m_images : nullptr; }
    SIZE GetImageSize() const { return m_sizeImage; }
    // The bar's height (or width when vertical) for its buttons.
    virtual SIZE CalcFixedLayout();
    void AdjustLayout();

    // Key "<path>BCGPToolBar-<id>", value "Buttons". A stored list that is
    // missing or damaged (an unknown class, a bad record) leaves the bar.
    virtual BOOL SaveState(LPCWSTR profileName = nullptr, int index = -1, UINT id = static_cast<UINT>(-1));
    virtual BOOL LoadState(LPCWSTR profileName = nullptr, int index = -1, UINT id = static_cast<UINT>(-1));

    DWORD GetBarStyle() const { return m_dwBarStyle; }

    // Every kit tool bar of the thread, in the order they were made.
    static const std::vector<CBCGPToolBar*>& GetAllToolbars();
    // While customising, a click selects a button instead of sending its
    // command; the selected button is drawn pressed.
    static BOOL IsCustomizeMode();
    static void SetCustomizeMode(BOOL customizing);
    // The button selected while customising (-1: none on this bar).
    int GetSelectedButton() const { return m_iSelected; }
    static CBCGPToolBar* GetSelectedBar();

    // The user's choices on the customise dialog's options page: whether
    // the bars show tips over their buttons, and the shortcut keys in them.
    // Change them with SetShowTooltips, which every bar follows at once.
    static BOOL m_bShowTooltips;
    static BOOL m_bShowShortcutKeys;
    static void SetShowTooltips(BOOL show, BOOL withShortcutKeys);
    // The tip shown over the button; empty for a separator or an index out
    // of range.
    virtual CString GetButtonTip(int index) const;
    CBCGPToolTipCtrl* GetToolTip() { return m_toolTip.m_hWnd ? &m_toolTip : nullptr; }
    // While customising, a button dragged from one place to another moves
    // there (onto another bar, or along its own); dropped away from every
    // bar it is removed.
    // The shown kit bar under a screen point, or null.
    static CBCGPToolBar* ToolbarAt(POINT screen);
    // Where a button dropped at a client point goes: before the first
    // button whose middle lies right of it, else at the end.
    int DropIndex(POINT client) const;
    // A copy of the button goes where the screen point lies on a bar;
    // answers the bar, or null (and nothing changes) off every bar.
    static CBCGPToolBar* DropButton(const CBCGPToolbarButton& button, POINT screen);
    // The buttons of the resource the bar was loaded from, again; FALSE
    // for a bar not loaded from a resource.
    virtual BOOL RestoreOriginalState();

protected:
    LRESULT OnSizeParent(WPARAM, LPARAM);
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    void OnPaint();
    LRESULT OnPrintClient(WPARAM, LPARAM);
    // Paints the bar and its buttons.
    virtual void Render(CDC* dc);
    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    // Asks the frame for the bars' context menu (BCGM_TOOLBARMENU).
    void OnRButtonUp(UINT flags, POINT point);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // One tip tool per button, at the button's place.
    void UpdateTooltips();
    void ActivateTooltip();
    // Sends the button's command to the frame (the owner for a bar with
    // none).
    virtual void OnSendCommand(const CBCGPToolbarButton* button);
    CWnd* CommandTarget() const;
    UINT ButtonState(int index) const;
    CString StateKey(LPCWSTR profileName, int index, UINT id) const;

    std::vector<std::unique_ptr<CBCGPToolbarButton>> m_buttons;
    CImageList m_images;
    SIZE m_sizeImage{16, 15};
    DWORD m_dwBarStyle = 0;
    int m_iHot = -1;
    int m_iPressed = -1;
    int m_iSelected = -1;
    UINT m_uiOriginalResID = 0;
    UINT m_uiOriginalImagesID = 0;
    CBCGPToolTipCtrl m_toolTip;
    int m_toolCount = 0;
    // A button pressed while customising, and whether it is being dragged.
    int m_iDragSource = -1;
    POINT m_ptDragStart{};
    bool m_bDragging = false;

private:
    void DropDraggedButton(POINT screen);
    void SelectOnly(int index);
};

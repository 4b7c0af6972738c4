#pragma once
// The visual manager: the one replaceable painter that bars, menus, tabs,
// captions and the kit's controls ask to draw their parts. A program
// installs its own subclass by class (SetDefaultManager); every window of
// the thread then receives BCGM_CHANGEVISUALMANAGER and repaints. The
// default look here is flat and derived from the global colour table
// (system colours); Qt's own styles are never used.
#include "framework/afx/CDC.h"
#include "framework/afx/CObject.h"
#include "framework/bcg/BCGPGlobalData.h"
#include "framework/bcg/CBCGPDrawManager.h"

class CWnd;
class CBCGPToolbarButton;

// The caption-button command of a docking pane's pin (auto-hide) button;
// PaintCaptionButton draws it with the pin glyph.
constexpr UINT BCGP_SC_PIN = 0xF1F0;

class CBCGPVisualManager : public CObject {
    DECLARE_DYNCREATE(CBCGPVisualManager)
public:
    // States of buttons, menu items and caption buttons (bits).
    enum : UINT {
        ButtonNormal = 0,
        ButtonHighlighted = 0x01,
        ButtonPressed = 0x02,
        ButtonDisabled = 0x04,
        ButtonDefault = 0x08,
        ButtonChecked = 0x10,
    };

    CBCGPVisualManager();
    ~CBCGPVisualManager() override;

    // The current manager, created on first use from the class last given
    // to SetDefaultManager (the default manager when none), with its
    // system-colour update run once.
    static CBCGPVisualManager* GetInstance();
    // Replaces the manager by one of this class (a CBCGPVisualManager or a
    // subclass; anything else is refused and FALSE returned), then sends
    // BCGM_CHANGEVISUALMANAGER to every window of the thread and repaints
    // them.
    static BOOL SetDefaultManager(const CRuntimeClass* managerClass);
    static void DestroyInstance();
    // Sends BCGM_CHANGEVISUALMANAGER to every window of the calling thread,
    // parents before children, and repaints each top-level window.
    static void BroadcastChange();

    // The system-colour update: the global colour table, then whatever a
    // subclass keeps from it.
    virtual void OnUpdateSystemColors();
    virtual void ApplyGlobalColors();
    virtual BOOL IsThemeActive() const;
    virtual BOOL IsDarkTheme() const { return FALSE; }
    // TRUE: kit frames drop the system caption and have the manager paint
    // their caption, caption buttons and border.
    virtual BOOL IsOwnerDrawCaption() const { return FALSE; }

    // Frames: caption band, caption buttons (SC_CLOSE, SC_MAXIMIZE,
    // SC_MINIMIZE, SC_RESTORE) and the border.
    virtual void PaintFrameCaption(CDC* dc, const RECT& caption, LPCWSTR title, BOOL active);
    virtual void PaintCaptionButton(CDC* dc, CWnd* owner, const RECT& rect, UINT command, UINT state, BOOL active);
    virtual void PaintFrameBorder(CDC* dc, CWnd* frame, const RECT& rect, BOOL active);

    // Bars and tool-bar buttons.
    virtual void PaintBarBackground(CDC* dc, CWnd* bar, const RECT& client, const RECT& clip);
    virtual void PaintGripper(CDC* dc, const RECT& rect, BOOL horizontal, CWnd* bar);
    virtual void PaintSeparator(CDC* dc, CWnd* control, const RECT& rect, BOOL horizontal);
    virtual void PaintButtonInterior(CDC* dc, CBCGPToolbarButton* button, CWnd* bar, const RECT& rect, UINT state);
    virtual void PaintButtonBorder(CDC* dc, CBCGPToolbarButton* button, const RECT& rect, UINT state);
    virtual COLORREF ToolbarButtonTextColor(CBCGPToolbarButton* button, UINT state);

    // Menus.
    virtual void PaintMenuBackground(CDC* dc, const RECT& rect);
    // An item with its text (tab separates the shortcut), state bits of
    // the button states.
    virtual void PaintMenuItem(CDC* dc, const RECT& rect, LPCWSTR text, UINT state);
    virtual void PaintMenuArrow(CDC* dc, int arrow, const RECT& rect, int cx, int cy);
    virtual int MenuGlyphTone(COLORREF background);

    // Status bar panes.
    virtual void PaintStatusPane(CDC* dc, CWnd* bar, const RECT& rect, LPCWSTR text, UINT style);

    // Tabs: the strip behind them, one tab, its label.
    virtual void PaintTabStripBackground(CDC* dc, const RECT& rect, CWnd* tabWindow);
    virtual void PaintTab(CDC* dc, const RECT& rect, int index, BOOL active, CWnd* tabWindow);
    virtual void PaintTabLabel(CDC* dc, const RECT& rect, int index, CWnd* tabWindow, COLORREF text, LPCWSTR label);

    // Scroll bars.
    virtual void PaintScrollTrack(CDC* dc, const RECT& rect, BOOL horizontal, BOOL pressed);
    virtual void PaintScrollThumb(CDC* dc, const RECT& rect, BOOL horizontal, UINT state);
    // `first`: the up or left arrow.
    virtual void PaintScrollArrowButton(CDC* dc, const RECT& rect, BOOL horizontal, BOOL first, UINT state);
    virtual void PaintScrollCorner(CDC* dc, const RECT& rect);

    // Docking panes: captions, splitters, mini frames.
    virtual void PaintPaneCaption(CDC* dc, CWnd* pane, BOOL active, const RECT& caption);
    virtual void PaintPaneCaptionText(CDC* dc, CWnd* pane, BOOL active, const RECT& rect, LPCWSTR text);
    virtual void PaintSplitter(CDC* dc, CWnd* splitter, const RECT& rect, BOOL drawEdge);
    virtual void PaintMiniFrameCaption(CDC* dc, const RECT& caption, LPCWSTR title, BOOL active);
    virtual void PaintMiniFrameBorder(CDC* dc, CWnd* frame, const RECT& rect);
    // A button of an auto-hide strip: the face, its frame, its text colour.
    virtual void PaintAutoHideButton(CDC* dc, const RECT& rect, CWnd* pane);
    virtual void PaintAutoHideButtonBorder(CDC* dc, const RECT& rect, CWnd* pane);
    virtual COLORREF AutoHideButtonTextColor(CWnd* pane);
    // A smart-docking marker: the arrow towards `side` (a CBRS_ALIGN_*
    // bit), highlighted while the pointer is over it.
    virtual void PaintSmartDockingMarker(CDC* dc, const RECT& rect, DWORD side, BOOL highlighted);

    // Controls and dialogs. The Paint* of a control answers TRUE when it
    // painted; FALSE leaves the part to the control's own drawing.
    virtual BOOL PaintPushButton(CDC* dc, const RECT& rect, CWnd* button, COLORREF& textColor);
    virtual void PaintButtonFace(CDC* dc, const RECT& rect, UINT state, COLORREF& textColor);
    virtual void PaintCheckBox(CDC* dc, const RECT& box, BOOL highlighted, int checkState, BOOL enabled, BOOL pushed);
    virtual void PaintRadioButton(CDC* dc, const RECT& box, BOOL highlighted, BOOL checked, BOOL enabled, BOOL pushed);
    virtual BOOL PaintDialogBackground(CDC* dc, CWnd* window, const RECT& rect);
    virtual BOOL PaintMessageBoxBackground(CDC* dc, CWnd* window, const RECT& rect);
    virtual void PaintGroupBox(CDC* dc, CWnd* group, const RECT& rect, LPCWSTR caption);
    virtual void PaintProgressBar(CDC* dc, const RECT& bar, const RECT& done, BOOL vertical);
    virtual void PaintSliderChannel(CDC* dc, CWnd* slider, const RECT& rect, BOOL vertical);
    virtual void PaintSliderThumb(CDC* dc, CWnd* slider, const RECT& rect, UINT state);
    virtual void PaintSpinButtons(CDC* dc, const RECT& rect, UINT state, BOOL horizontal, CWnd* spin);
    virtual void PaintComboDropButton(CDC* dc, const RECT& rect, UINT state, CWnd* combo);
    virtual void PaintControlBorder(CDC* dc, const RECT& rect, CWnd* control, BOOL highlighted);
    virtual void PaintListBoxItem(CDC* dc, CWnd* listBox, int index, const RECT& rect, UINT state);
    virtual COLORREF EditTextColor(CWnd* edit);
    // The background and text of the kit's list and tree controls in the
    // visual-manager style.
    virtual COLORREF ListControlFillColor(CWnd* control);
    virtual COLORREF ListControlTextColor(CWnd* control);
    virtual HBRUSH EditBackgroundBrush(CWnd* edit);
    virtual COLORREF EditPromptTextColor(CWnd* edit);
    virtual void PaintToolTip(CDC* dc, const RECT& rect, LPCWSTR text);

protected:
    // The face colour of a button in a state.
    COLORREF FaceColor(UINT state) const;
    static COLORREF Blend(COLORREF a, COLORREF b, int percentOfA);
    static void PaintText(CDC* dc, const RECT& rect, LPCWSTR text, COLORREF color, UINT format);
};

#pragma once
// The Qt widgets behind the "Edit" class: one line (QLineEdit) or several
// (QPlainTextEdit), behind one interface in Windows terms. Positions are in
// the window text's characters, where a line break counts as "\r\n".
#include "framework/win/WinDefs.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

class EditWidget {
public:
    virtual ~EditWidget() = default;
    virtual QWidget* Widget() = 0;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    // Anchor and caret in the widget's own positions.
    virtual void Selection(int* anchor, int* caret) const = 0;
    virtual void Select(int anchor, int caret) = 0;
    // Replaces the selection.
    virtual void Insert(const QString& text) = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual bool Undo() = 0;
    virtual bool Multiline() const = 0;
    // The number of lines and the first visible line.
    virtual int LineCount() const = 0;
    virtual int FirstVisibleLine() const = 0;
    virtual void ScrollLines(int lines) = 0;

    // Called after every change of the text, by the user or by code.
    std::function<void()> onChanged;

    // The window text of the widget's text and back.
    std::wstring WindowText() const;
    static QString WidgetText(const std::wstring& windowText);
    // Window position <-> widget position.
    DWORD WindowPosition(int widgetPosition) const;
    int WidgetPosition(DWORD windowPosition) const;
};

// Makes the widget for an edit window of the given style; `hwnd` is the
// window it serves (for its colours before each paint).
EditWidget* CreateEditWidget(HWND hwnd, DWORD style);
// The edit widget of a window, or null.
EditWidget* EditWidgetOf(HWND hwnd);

#include "framework/comctl/EditWidget.h"

#include "framework/comctl/Controls.h"
#include "framework/user/ScrollBars.h"
#include "framework/user/Window.h"
#include "framework/user/WrappedWidget.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Read-only and disabled edits take the static colours, as dialogs expect.
UINT ColorMessageOf(HWND hwnd)
{
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    return (style & ES_READONLY) || !IsWindowEnabled(hwnd) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
}

class LineEditor : public QLineEdit, public EditWidget {
public:
    LineEditor(HWND hwnd, DWORD style) : hwnd_(hwnd)
    {
        setFrame(false);
        if (style & ES_PASSWORD)
            setEchoMode(QLineEdit::Password);
        setAlignment((style & ES_CENTER) ? Qt::AlignHCenter : (style & ES_RIGHT) ? Qt::AlignRight : Qt::AlignLeft);
        setReadOnly(style & ES_READONLY);
        setMaxLength(32767);
        setContextMenuPolicy(Qt::NoContextMenu);
        connect(this, &QLineEdit::textChanged, this, [this] {
            if (onChanged)
                onChanged();
        });
    }
    QWidget* Widget() override { return this; }
    QString Text() const override { return text(); }
    void SetText(const QString& value) override
    {
        // The length limit is for typing; text set by code is never cut.
        if (value.size() > maxLength())
            setMaxLength(static_cast<int>(value.size()));
        setText(value);
    }
    void Selection(int* anchor, int* caret) const override
    {
        *caret = cursorPosition();
        if (hasSelectedText())
            *anchor = selectionStart() == *caret ? selectionEnd() : selectionStart();
        else
            *anchor = *caret;
    }
    void Select(int anchor, int caret) override { setSelection(anchor, caret - anchor); }
    void Insert(const QString& value) override { insert(value); }
    void SetReadOnly(bool value) override { setReadOnly(value); }
    bool Undo() override
    {
        const bool could = isUndoAvailable();
        undo();
        return could;
    }
    bool Multiline() const override { return false; }
    int LineCount() const override { return 1; }
    int FirstVisibleLine() const override { return 0; }
    void ScrollLines(int) override {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ApplyParentColors(hwnd_, ColorMessageOf(hwnd_));
        QLineEdit::paintEvent(event);
    }

private:
    HWND hwnd_;
};

class TextEditor : public QPlainTextEdit, public EditWidget {
public:
    TextEditor(HWND hwnd, DWORD style) : hwnd_(hwnd)
    {
        setFrameShape(QFrame::NoFrame);
        setReadOnly(style & ES_READONLY);
        setContextMenuPolicy(Qt::NoContextMenu);
        // The window's own scroll bars stand for Qt's.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLineWrapMode((style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        const auto sync = [this] { SyncScrollBar(); };
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, sync);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, sync);
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            if (onChanged)
                onChanged();
        });
    }
    QWidget* Widget() override { return this; }
    QString Text() const override { return toPlainText(); }
    void SetText(const QString& value) override { setPlainText(value); }
    void Selection(int* anchor, int* caret) const override
    {
        const QTextCursor cursor = textCursor();
        *anchor = cursor.anchor();
        *caret = cursor.position();
    }
    void Select(int anchor, int caret) override
    {
        QTextCursor cursor = textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    void Insert(const QString& value) override { insertPlainText(value); }
    void SetReadOnly(bool value) override { setReadOnly(value); }
    bool Undo() override
    {
        const bool could = document()->isUndoAvailable();
        undo();
        return could;
    }
    bool Multiline() const override { return true; }
    int LineCount() const override { return blockCount(); }
    int FirstVisibleLine() const override { return verticalScrollBar()->value(); }
    void ScrollLines(int lines) override { verticalScrollBar()->setValue(verticalScrollBar()->value() + lines); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ApplyParentColors(hwnd_, ColorMessageOf(hwnd_));
        QPlainTextEdit::paintEvent(event);
    }

private:
    void SyncScrollBar()
    {
        if (!(GetWindowLongW(hwnd_, GWL_STYLE) & WS_VSCROLL))
            return;
        const QScrollBar* bar = verticalScrollBar();
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, bar->maximum() + bar->pageStep() - 1,
                        static_cast<UINT>(bar->pageStep()), bar->value(), bar->value()};
        SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
    }

    HWND hwnd_;
};

} // namespace

std::wstring EditWidget::WindowText() const
{
    std::wstring text = Text().toStdWString();
    if (!Multiline())
        return text;
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t ch : text) {
        if (ch == L'\n')
            out += L'\r';
        out += ch;
    }
    return out;
}

QString EditWidget::WidgetText(const std::wstring& windowText)
{
    std::wstring text;
    text.reserve(windowText.size());
    for (size_t i = 0; i < windowText.size(); ++i) {
        if (windowText[i] == L'\r' && i + 1 < windowText.size() && windowText[i + 1] == L'\n')
            continue;
        text += windowText[i];
    }
    return QString::fromStdWString(text);
}

DWORD EditWidget::WindowPosition(int widgetPosition) const
{
    const QString text = Text();
    const int end = std::clamp(widgetPosition, 0, static_cast<int>(text.size()));
    DWORD position = 0;
    for (int i = 0; i < end; ++i) {
        if (text[i].isLowSurrogate())
            continue; // one character, two UTF-16 units
        position += (Multiline() && text[i] == QLatin1Char('\n')) ? 2 : 1;
    }
    return position;
}

int EditWidget::WidgetPosition(DWORD windowPosition) const
{
    const QString text = Text();
    DWORD position = 0;
    int i = 0;
    while (i < text.size() && position < windowPosition) {
        position += (Multiline() && text[i] == QLatin1Char('\n')) ? 2 : 1;
        i += (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    }
    return i;
}

EditWidget* CreateEditWidget(HWND hwnd, DWORD style)
{
    EditWidget* editor = nullptr;
    if (style & ES_MULTILINE)
        editor = new TextEditor(hwnd, style);
    else
        editor = new LineEditor(hwnd, style);
    AttachWrappedWidget(hwnd, editor->Widget());
    return editor;
}

EditWidget* EditWidgetOf(HWND hwnd) { return dynamic_cast<EditWidget*>(WrappedWidgetOf(hwnd)); }

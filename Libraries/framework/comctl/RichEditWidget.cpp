#include "framework/comctl/RichEditWidget.h"

#include "framework/comctl/ControlData.h"
#include "framework/comctl/RichEdit.h"
#include "framework/gdi/GdiObject.h"
#include "framework/user/Messaging.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr char16_t kParagraph = 0x2029;
constexpr char16_t kLineSeparator = 0x2028;

// The document's characters with paragraph breaks as they are stored.
QString RawText(const QTextDocument& document) { return document.toRawText(); }

} // namespace

// One change of ours: the parent hears of it once, at the end.
class ChangeBatch {
public:
    explicit ChangeBatch(RichEditWidget& w) : w_(w) { ++w_.batch_; }
    ~ChangeBatch()
    {
        if (--w_.batch_ != 0)
            return;
        if (w_.batchChanged_) {
            w_.batchChanged_ = false;
            w_.Notify();
        }
        w_.OnSelectionMoved();
    }
    ChangeBatch(const ChangeBatch&) = delete;
    ChangeBatch& operator=(const ChangeBatch&) = delete;

private:
    RichEditWidget& w_;
};

RichEditWidget::RichEditWidget(HWND hwnd, DWORD style) : hwnd_(hwnd), background_(GetSysColor(COLOR_WINDOW))
{
    setFrameShape(QFrame::NoFrame);
    setAcceptRichText(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setReadOnly(style & ES_READONLY);
    setTabChangesFocus(false);
    const bool multi = style & ES_MULTILINE;
    setLineWrapMode(multi && !(style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    setVerticalScrollBarPolicy(multi && (style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(multi && (style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    SetBackground(background_);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int, int removed, int added) { OnContentsChange(removed, added); });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { OnSelectionMoved(); });
    connect(this, &QTextEdit::selectionChanged, this, [this] { OnSelectionMoved(); });
}

LONG RichEditWidget::Length() const { return Position(static_cast<int>(RawText(*document()).size())); }

std::wstring RichEditWidget::Text() const { return TextOf(0, Length()); }

std::wstring RichEditWidget::TextOf(LONG start, LONG end) const
{
    const QString raw = RawText(*document());
    const int from = QtPosition(start), to = QtPosition(end);
    std::wstring text = raw.mid(from, std::max(0, to - from)).toStdWString();
    for (wchar_t& ch : text)
        if (ch == kParagraph || ch == kLineSeparator)
            ch = L'\r';
    return text;
}

RichRuns RichEditWidget::Runs(LONG start, LONG end) const
{
    const int from = QtPosition(start), to = QtPosition(end);
    RichRuns runs;
    bool firstBlock = true;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (!firstBlock) {
            const int at = block.position() - 1; // the break before this block
            if (at >= from && at < to) {
                RichRun look = runs.empty() ? RichRun() : runs.back();
                AppendRun(runs, look, L"\r");
            }
        }
        firstBlock = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int a = std::max(fragment.position(), from);
            const int b = std::min(fragment.position() + fragment.length(), to);
            if (a >= b)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            RichRun look;
            look.bold = format.fontWeight() >= QFont::Bold;
            look.italic = format.fontItalic();
            look.underline = format.fontUnderline();
            std::wstring text = fragment.text().mid(a - fragment.position(), b - a).toStdWString();
            for (wchar_t& ch : text)
                if (ch == kLineSeparator)
                    ch = L'\r';
            AppendRun(runs, look, text);
        }
    }
    return runs;
}

void RichEditWidget::Selection(LONG* start, LONG* end) const
{
    const QTextCursor cursor = textCursor();
    *start = Position(cursor.selectionStart());
    *end = Position(cursor.selectionEnd());
}

LONG RichEditWidget::Caret() const { return Position(textCursor().position()); }

void RichEditWidget::Select(LONG anchor, LONG caret)
{
    const LONG length = Length();
    QTextCursor cursor = textCursor();
    cursor.setPosition(QtPosition(std::clamp<LONG>(anchor, 0, length)));
    cursor.setPosition(QtPosition(std::clamp<LONG>(caret, 0, length)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

LONG RichEditWidget::Replace(const RichRuns& runs, bool selectionOnly)
{
    ChangeBatch batch(*this);
    QTextCursor cursor = textCursor();
    if (!selectionOnly)
        cursor.select(QTextCursor::Document);
    const LONG selected = Position(cursor.selectionEnd()) - Position(cursor.selectionStart());
    const size_t kept = static_cast<size_t>(Length() - selected);
    size_t room = limit > kept ? limit - kept : 0;
    QTextCharFormat base = selectionOnly ? cursor.charFormat() : QTextCharFormat();
    if (!selectionOnly)
        base.merge(defaultFormat_);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    LONG put = 0;
    bool cut = false;
    for (const RichRun& run : runs) {
        QTextCharFormat format = base;
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        format.setFontUnderline(run.underline);
        std::wstring piece = run.text.substr(0, std::min(run.text.size(), room));
        cut = cut || piece.size() < run.text.size();
        room -= piece.size();
        put += static_cast<LONG>(piece.size());
        size_t from = 0;
        while (from <= piece.size()) {
            const size_t at = piece.find(L'\r', from);
            const std::wstring line = piece.substr(from, at == std::wstring::npos ? std::wstring::npos : at - from);
            if (!line.empty())
                cursor.insertText(QString::fromStdWString(line), format);
            if (at == std::wstring::npos)
                break;
            cursor.insertBlock();
            from = at + 1;
        }
    }
    cursor.endEditBlock();
    if (!selectionOnly)
        cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
    if (cut && IsWindow(hwnd_))
        NotifyParent(hwnd_, EN_MAXTEXT);
    return put;
}

LONG RichEditWidget::ReplacePlain(const std::wstring& text, bool selectionOnly)
{
    // "\r\n", "\r" and "\n" all end a paragraph.
    std::wstring paragraphs;
    paragraphs.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            continue;
        paragraphs += text[i] == L'\n' ? L'\r' : text[i];
    }
    RichRun run;
    run.text = std::move(paragraphs);
    // Plain text takes the look at the insertion point.
    const QTextCharFormat here = textCursor().charFormat();
    run.bold = selectionOnly && here.fontWeight() >= QFont::Bold;
    run.italic = selectionOnly && here.fontItalic();
    run.underline = selectionOnly && here.fontUnderline();
    return Replace(RichRuns{run}, selectionOnly);
}

void RichEditWidget::ApplyFormat(const QTextCharFormat& format, bool selectionOnly, bool everything)
{
    const bool was = formatting_;
    formatting_ = true;
    QTextCursor cursor = textCursor();
    if (!selectionOnly && !everything)
        defaultFormat_.merge(format);
    if (everything || !selectionOnly) {
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        all.mergeCharFormat(format);
        mergeCurrentCharFormat(format);
    } else if (cursor.hasSelection()) {
        cursor.mergeCharFormat(format);
    } else {
        mergeCurrentCharFormat(format); // what is typed next
    }
    formatting_ = was;
}

void RichEditWidget::Align(Qt::Alignment alignment)
{
    const bool was = formatting_;
    formatting_ = true;
    QTextBlockFormat format;
    format.setAlignment(alignment);
    textCursor().mergeBlockFormat(format);
    formatting_ = was;
}

Qt::Alignment RichEditWidget::AlignmentAt(LONG position) const
{
    return document()->findBlock(QtPosition(position)).blockFormat().alignment();
}

QTextCharFormat RichEditWidget::FormatAt(LONG position) const
{
    QTextCursor cursor(document());
    // A cursor's format is that of the character before it.
    cursor.setPosition(QtPosition(std::min(position + 1, Length())));
    return cursor.charFormat();
}

void RichEditWidget::SetBackground(COLORREF color)
{
    background_ = color;
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, QColorOf(color));
        p.setColor(group, QPalette::Window, QColorOf(color));
    }
    setPalette(p);
}

int RichEditWidget::QtPosition(LONG position) const
{
    const QString raw = RawText(*document());
    LONG at = 0;
    int i = 0;
    while (i < raw.size() && at < position) {
        ++at;
        i += (raw[i].isHighSurrogate() && i + 1 < raw.size()) ? 2 : 1;
    }
    return i;
}

LONG RichEditWidget::Position(int qtPosition) const
{
    const QString raw = RawText(*document());
    const int end = std::clamp(qtPosition, 0, static_cast<int>(raw.size()));
    LONG position = 0;
    for (int i = 0; i < end; ++i)
        if (!raw[i].isLowSurrogate())
            ++position;
    return position;
}

void RichEditWidget::OnContentsChange(int removed, int added)
{
    if (formatting_ || (removed == 0 && added == 0))
        return;
    if (batch_ > 0) {
        batchChanged_ = true;
        return;
    }
    Notify(); // a change the widget made on its own (an input method)
}

void RichEditWidget::Notify()
{
    // The parent's answer to EN_CHANGE often sets the text again; that
    // change is not reported back into the answer.
    if (inChangeNotice_ || !IsWindow(hwnd_))
        return;
    const HWND hwnd = hwnd_;
    if (eventMask & ENM_UPDATE)
        NotifyParent(hwnd, EN_UPDATE);
    if ((eventMask & ENM_CHANGE) && IsWindow(hwnd)) {
        inChangeNotice_ = true;
        NotifyParent(hwnd, EN_CHANGE);
        inChangeNotice_ = false; // the widget outlives a window destroyed meanwhile
    }
}

void RichEditWidget::OnSelectionMoved()
{
    // Reported once our own change is complete, and never into the
    // parent's answer to the same notice.
    if (batch_ > 0 || inSelectionNotice_ || !(eventMask & ENM_SELCHANGE) || !IsWindow(hwnd_))
        return;
    LONG start = 0, end = 0;
    Selection(&start, &end);
    if (start == reportedStart_ && end == reportedEnd_)
        return;
    reportedStart_ = start;
    reportedEnd_ = end;
    SELCHANGE change{};
    const auto id = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd_));
    change.nmhdr = NMHDR{hwnd_, id, EN_SELCHANGE};
    change.chrg = CHARRANGE{start, end};
    change.seltyp = start == end ? SEL_EMPTY : SEL_TEXT;
    if (HWND parent = GetParent(hwnd_)) {
        inSelectionNotice_ = true;
        SendMessageW(parent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&change));
        inSelectionNotice_ = false; // the widget outlives a window destroyed meanwhile
        // A selection the parent made in its answer is its own: not news.
        Selection(&reportedStart_, &reportedEnd_);
    }
}

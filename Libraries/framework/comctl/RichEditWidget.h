#pragma once
// The Qt text editor behind the rich edit control, with its document in the
// control's terms: character positions where a paragraph break is one
// character and a character beyond U+FFFF is one (Qt counts two), text as
// RichRuns, and the notices of the control.
#include "framework/comctl/RichText.h"
#include "framework/win/WinDefs.h"

#include <QTextEdit>

#include <string>

class RichEditWidget : public QTextEdit {
public:
    RichEditWidget(HWND hwnd, DWORD style);

    LONG Length() const;
    // The text with "\r" between paragraphs.
    std::wstring Text() const;
    std::wstring TextOf(LONG start, LONG end) const;
    RichRuns Runs(LONG start, LONG end) const;

    // The selection (start <= end) and the caret, in character positions.
    void Selection(LONG* start, LONG* end) const;
    LONG Caret() const;
    // Clamped to the text; the caret ends at `caret`.
    void Select(LONG anchor, LONG caret);

    // Replaces the whole text or the selection, within the length limit;
    // returns the characters put in. The parent hears of a change once.
    LONG Replace(const RichRuns& runs, bool selectionOnly);
    LONG ReplacePlain(const std::wstring& text, bool selectionOnly);

    // Changes of the look alone (EM_SETCHARFORMAT) are no change of text.
    // Neither selection nor everything: the look of text set from now on.
    void ApplyFormat(const QTextCharFormat& format, bool selectionOnly, bool everything);
    // The paragraphs the selection touches take the alignment (Qt flags).
    void Align(Qt::Alignment alignment);
    Qt::Alignment AlignmentAt(LONG position) const;
    QTextCharFormat FormatAt(LONG position) const;

    void SetBackground(COLORREF color);
    COLORREF Background() const { return background_; }

    DWORD eventMask = 0;
    size_t limit = 32767;

private:
    int QtPosition(LONG position) const;
    LONG Position(int qtPosition) const;
    void OnContentsChange(int removed, int added);
    void Notify();
    void OnSelectionMoved();

    HWND hwnd_;
    COLORREF background_;
    int batch_ = 0;          // inside one of our own changes
    bool batchChanged_ = false;
    bool formatting_ = false;
    bool inChangeNotice_ = false;
    bool inSelectionNotice_ = false;
    LONG reportedStart_ = 0; // the selection last reported (EN_SELCHANGE)
    LONG reportedEnd_ = 0;
    QTextCharFormat defaultFormat_; // SCF_DEFAULT

    friend class ChangeBatch;
};

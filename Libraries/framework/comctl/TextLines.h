#pragma once
// The line arithmetic of the edit controls over a window text: lines are
// separated by a line break ("\r\n" in an edit control, "\r" in a rich edit
// control), and character positions count the break's characters, so that
// the start of line n is where the edit control's messages say it is.
#include "framework/win/WinDefs.h"

#include <string>
#include <string_view>
#include <vector>

class TextLines {
public:
    TextLines(std::wstring_view text, std::wstring_view lineBreak);

    // At least 1: an empty text has one empty line.
    int Count() const { return static_cast<int>(starts_.size()); }
    // The position of the line's first character; -1 for a line that does
    // not exist.
    LONG Start(int line) const;
    // The characters of the line without its break; 0 for a line that does
    // not exist.
    LONG Length(int line) const;
    // The line that holds the position; positions past the end are on the
    // last line, negative ones on the first.
    int LineOf(LONG position) const;
    std::wstring_view Text(int line) const;
    // The answer to EM_LINELENGTH with -1: the characters of the lines that
    // the selection touches that are not selected.
    LONG UnselectedAround(LONG start, LONG end) const;

private:
    std::wstring_view text_;
    size_t breakLength_;
    std::vector<size_t> starts_;
    std::vector<size_t> ends_; // where each line's break begins (or the text ends)
};

// EM_GETLINE: copies the line into a buffer whose first WORD gives its
// capacity in characters; no terminating zero, as the edit control does.
// Returns the characters copied.
LRESULT CopyLineToBuffer(const TextLines& lines, int line, LPARAM buffer);

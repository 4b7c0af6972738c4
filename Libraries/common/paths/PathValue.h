#pragma once
// A narrow path (at most 259 characters) with backslash separators, used to
// test whether one path lies inside another and to split a path from its
// end: "C:\a\b\c" yields "C:\a\b", then "c".
#include "platform/WinTypes.h"

#include <string>

class CPathValue {
public:
    static constexpr SIZE_T kMaxPath = 260;

    // Copies the text (empty for null, cut to kMaxPath - 1 characters) and
    // drops one trailing separator.
    explicit CPathValue(const char* text);

    const char* Text() const { return text_; }
    // True when the text is not empty and the path begins with it (compared
    // without regard to ASCII case) and ends there or goes on with a
    // separator; one trailing separator of the text is ignored.
    bool IsPathPrefix(const char* text) const;
    // The next piece, from the front up to the last separator, then the rest;
    // false when nothing is left. A path starting with a separator (a network
    // path) yields only its last component.
    bool NextPiece(std::string* piece);

private:
    WORD flags_ = 0;
    char separator_ = '\\';
    char text_[kMaxPath] = {};
    SIZE_T cursor_ = 0;
    bool started_ = false;
    bool hasCursor_ = true;
};

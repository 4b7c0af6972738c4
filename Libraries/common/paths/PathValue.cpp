#include "common/paths/PathValue.h"

#include <cstring>

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

CPathValue::CPathValue(const char* text)
{
    (void)flags_;
    if (text) {
        std::strncpy(text_, text, kMaxPath - 1);
        text_[kMaxPath - 1] = '\0';
    }
    const SIZE_T length = std::strlen(text_);
    if (length && text_[length - 1] == separator_)
        text_[length - 1] = '\0';
}

bool CPathValue::IsPathPrefix(const char* text) const
{
    if (!text || !*text)
        return false;
    SIZE_T length = std::strlen(text);
    if (text[length - 1] == separator_)
        --length;
    for (SIZE_T i = 0; i < length; ++i)
        if (text_[i] == '\0' || Upper(text_[i]) != Upper(text[i]))
            return false;
    return text_[length] == '\0' || text_[length] == separator_;
}

bool CPathValue::NextPiece(std::string* piece)
{
    if (!started_) {
        started_ = true;
        cursor_ = 0;
    }
    if (!hasCursor_)
        return false;
    const SIZE_T length = std::strlen(text_);
    if (cursor_ == 0 && text_[0] == separator_) {
        const char* last = std::strrchr(text_ + 1, separator_);
        if (!last) {
            hasCursor_ = false;
            return false;
        }
        cursor_ = static_cast<SIZE_T>(last - text_);
        while (text_[cursor_] == separator_)
            ++cursor_;
    }
    const SIZE_T begin = cursor_;
    const char* last = std::strrchr(text_ + cursor_, separator_);
    if (last) {
        const SIZE_T end = static_cast<SIZE_T>(last - text_);
        piece->assign(text_ + begin, end - begin);
        cursor_ = end + 1;
    } else {
        piece->assign(text_ + cursor_, length - cursor_);
        hasCursor_ = false;
    }
    if (cursor_ >= length)
        hasCursor_ = false;
    return true;
}

#include "framework/comctl/TextLines.h"

#include <algorithm>
#include <cstring>

TextLines::TextLines(std::wstring_view text, std::wstring_view lineBreak)
    : text_(text), breakLength_(std::max<size_t>(lineBreak.size(), 1))
{
    size_t from = 0;
    for (;;) {
        const size_t at = lineBreak.empty() ? std::wstring_view::npos : text.find(lineBreak, from);
        starts_.push_back(from);
        if (at == std::wstring_view::npos) {
            ends_.push_back(text.size());
            break;
        }
        ends_.push_back(at);
        from = at + breakLength_;
    }
}

LONG TextLines::Start(int line) const
{
    return line >= 0 && line < Count() ? static_cast<LONG>(starts_[static_cast<size_t>(line)]) : -1;
}

LONG TextLines::Length(int line) const
{
    if (line < 0 || line >= Count())
        return 0;
    return static_cast<LONG>(ends_[static_cast<size_t>(line)] - starts_[static_cast<size_t>(line)]);
}

int TextLines::LineOf(LONG position) const
{
    if (position <= 0)
        return 0;
    // The last line whose start is at or before the position.
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), static_cast<size_t>(position));
    return static_cast<int>(it - starts_.begin()) - 1;
}

std::wstring_view TextLines::Text(int line) const
{
    if (line < 0 || line >= Count())
        return {};
    return text_.substr(starts_[static_cast<size_t>(line)], static_cast<size_t>(Length(line)));
}

LONG TextLines::UnselectedAround(LONG start, LONG end) const
{
    if (start > end)
        std::swap(start, end);
    const int first = LineOf(start), last = LineOf(end);
    const LONG before = std::max<LONG>(0, start - Start(first));
    const LONG after = std::max<LONG>(0, Start(last) + Length(last) - end);
    return before + after;
}

LRESULT CopyLineToBuffer(const TextLines& lines, int line, LPARAM buffer)
{
    if (!buffer || line < 0 || line >= lines.Count())
        return 0;
    // The capacity is a WORD at the start of the buffer, whatever the size
    // of a character.
    WORD capacity = 0;
    std::memcpy(&capacity, reinterpret_cast<const void*>(buffer), sizeof capacity);
    const std::wstring_view text = lines.Text(line);
    const size_t n = std::min<size_t>(text.size(), capacity);
    std::copy_n(text.begin(), n, reinterpret_cast<wchar_t*>(buffer));
    return static_cast<LRESULT>(n);
}

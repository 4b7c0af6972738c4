#include "framework/afx/CString.h"

#include "common/text/WindowsFormat.h"
#include "framework/res/Resources.h"
#include "platform/CodePages.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

bool InSet(wchar_t c, LPCWSTR set) { return set && c != 0 && std::wcschr(set, c) != nullptr; }

std::wstring FormatWide(LPCWSTR format, va_list arguments)
{
    if (!format)
        return {};
    const std::wstring translated = TranslateWideFormat(format);
    // A growing memory stream takes output of any length in one pass. A
    // fixed buffer cannot tell "too short" from "an argument that cannot be
    // written" (narrow text that is not valid in the locale), and growing it
    // on every failure ended in gigabytes for a few bad bytes.
    wchar_t* data = nullptr;
    size_t size = 0;
    FILE* stream = open_wmemstream(&data, &size);
    if (!stream)
        return {};
    va_list copy;
    va_copy(copy, arguments);
    const int written = std::vfwprintf(stream, translated.c_str(), copy);
    va_end(copy);
    std::wstring text;
    if (std::fclose(stream) == 0 && written >= 0 && data)
        text.assign(data, std::min(size, static_cast<size_t>(written)));
    std::free(data);
    return text;
}

} // namespace

CString::CString(LPCWSTR text) : text_(text ? text : L"") {}

CString::CString(LPCWSTR text, int length)
{
    if (text && length > 0)
        text_.assign(text, static_cast<size_t>(length));
}

CString::CString(wchar_t c, int repeat)
{
    if (repeat > 0)
        text_.assign(static_cast<size_t>(repeat), c);
}

CString::CString(const char* text) : text_(text ? Utf8ToWide(text) : std::wstring()) {}

CString& CString::operator=(LPCWSTR text)
{
    text_ = text ? text : L"";
    return *this;
}

CString& CString::operator=(wchar_t c)
{
    text_.assign(1, c);
    return *this;
}

CString& CString::operator=(const std::wstring& text)
{
    text_ = text;
    return *this;
}

wchar_t CString::GetAt(int index) const
{
    return index >= 0 && index < GetLength() ? text_[static_cast<size_t>(index)] : L'\0';
}

void CString::SetAt(int index, wchar_t c)
{
    if (index >= 0 && index < GetLength())
        text_[static_cast<size_t>(index)] = c;
}

CString& CString::operator+=(const CString& other)
{
    text_ += other.text_;
    return *this;
}

CString& CString::operator+=(LPCWSTR text)
{
    if (text)
        text_ += text;
    return *this;
}

CString& CString::operator+=(wchar_t c)
{
    text_ += c;
    return *this;
}

void CString::Append(LPCWSTR text) { *this += text; }

void CString::Append(LPCWSTR text, int length)
{
    if (text && length > 0)
        text_.append(text, static_cast<size_t>(length));
}

int CString::Compare(LPCWSTR other) const
{
    const int c = text_.compare(other ? other : L"");
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CString::CompareNoCase(LPCWSTR other) const
{
    const wchar_t* a = text_.c_str();
    const wchar_t* b = other ? other : L"";
    for (;; ++a, ++b) {
        const wint_t la = std::towlower(static_cast<wint_t>(*a));
        const wint_t lb = std::towlower(static_cast<wint_t>(*b));
        if (la != lb)
            return la < lb ? -1 : 1;
        if (*a == 0)
            return 0;
    }
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(text_.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(LPCWSTR set) const
{
    int n = 0;
    while (n < GetLength() && InSet(text_[static_cast<size_t>(n)], set))
        ++n;
    return Left(n);
}

CString CString::SpanExcluding(LPCWSTR set) const
{
    int n = 0;
    while (n < GetLength() && !InSet(text_[static_cast<size_t>(n)], set))
        ++n;
    return Left(n);
}

CString CString::Tokenize(LPCWSTR delimiters, int& start) const
{
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return CString();
    }
    int first = start;
    while (first < GetLength() && InSet(text_[static_cast<size_t>(first)], delimiters))
        ++first;
    if (first >= GetLength()) {
        start = -1;
        return CString();
    }
    int end = first;
    while (end < GetLength() && !InSet(text_[static_cast<size_t>(end)], delimiters))
        ++end;
    start = end + 1;
    return Mid(first, end - first);
}

int CString::Find(wchar_t c, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const size_t at = text_.find(c, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCWSTR sub, int start) const
{
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const size_t at = text_.find(sub, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t c) const
{
    const size_t at = text_.rfind(c);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCWSTR set) const
{
    if (!set)
        return -1;
    const size_t at = text_.find_first_of(set);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(wchar_t from, wchar_t to)
{
    int count = 0;
    for (wchar_t& c : text_) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCWSTR from, LPCWSTR to)
{
    if (!from || !*from)
        return 0;
    const std::wstring needle(from);
    const std::wstring replacement(to ? to : L"");
    int count = 0;
    std::wstring out;
    size_t pos = 0;
    for (;;) {
        const size_t at = text_.find(needle, pos);
        if (at == std::wstring::npos)
            break;
        out.append(text_, pos, at - pos);
        out += replacement;
        pos = at + needle.size();
        ++count;
    }
    if (count) {
        out.append(text_, pos, std::wstring::npos);
        text_.swap(out);
    }
    return count;
}

int CString::Remove(wchar_t c)
{
    const size_t before = text_.size();
    std::erase(text_, c);
    return static_cast<int>(before - text_.size());
}

int CString::Insert(int index, wchar_t c)
{
    index = std::clamp(index, 0, GetLength());
    text_.insert(static_cast<size_t>(index), 1, c);
    return GetLength();
}

int CString::Insert(int index, LPCWSTR text)
{
    index = std::clamp(index, 0, GetLength());
    if (text)
        text_.insert(static_cast<size_t>(index), text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index >= 0 && index < GetLength() && count > 0)
        text_.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

CString& CString::MakeUpper()
{
    for (wchar_t& c : text_)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return *this;
}

CString& CString::MakeLower()
{
    for (wchar_t& c : text_)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(text_.begin(), text_.end());
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t c) { return TrimRight(c).TrimLeft(c); }
CString& CString::Trim(LPCWSTR set) { return TrimRight(set).TrimLeft(set); }

CString& CString::TrimLeft()
{
    size_t n = 0;
    while (n < text_.size() && std::iswspace(static_cast<wint_t>(text_[n])))
        ++n;
    text_.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(wchar_t c)
{
    const wchar_t set[2] = {c, 0};
    return TrimLeft(set);
}

CString& CString::TrimLeft(LPCWSTR set)
{
    size_t n = 0;
    while (n < text_.size() && InSet(text_[n], set))
        ++n;
    text_.erase(0, n);
    return *this;
}

CString& CString::TrimRight()
{
    while (!text_.empty() && std::iswspace(static_cast<wint_t>(text_.back())))
        text_.pop_back();
    return *this;
}

CString& CString::TrimRight(wchar_t c)
{
    const wchar_t set[2] = {c, 0};
    return TrimRight(set);
}

CString& CString::TrimRight(LPCWSTR set)
{
    while (!text_.empty() && InSet(text_.back(), set))
        text_.pop_back();
    return *this;
}

void CString::Format(LPCWSTR format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatV(format, arguments);
    va_end(arguments);
}

void CString::FormatV(LPCWSTR format, va_list arguments) { text_ = FormatWide(format, arguments); }

void CString::AppendFormat(LPCWSTR format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    AppendFormatV(format, arguments);
    va_end(arguments);
}

void CString::AppendFormatV(LPCWSTR format, va_list arguments) { text_ += FormatWide(format, arguments); }

LPWSTR CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        text_.resize(static_cast<size_t>(minLength));
    return text_.data();
}

LPWSTR CString::GetBufferSetLength(int length)
{
    text_.resize(static_cast<size_t>(std::max(length, 0)));
    return text_.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0) {
        const size_t end = text_.find(L'\0');
        if (end != std::wstring::npos)
            text_.resize(end);
    } else if (newLength <= GetLength()) {
        text_.resize(static_cast<size_t>(newLength));
    }
}

BOOL CString::LoadString(UINT id)
{
    if (!ResourceStringExists(id)) {
        text_.clear();
        return FALSE;
    }
    text_ = LoadResourceString(id);
    return TRUE;
}

std::string CString::ToUtf8() const { return WideToUtf8(text_); }

CString operator+(const CString& a, const CString& b) { return CString(a.Str() + b.Str()); }
CString operator+(const CString& a, LPCWSTR b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(LPCWSTR a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, wchar_t b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(wchar_t a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
bool operator==(const CString& a, const CString& b) { return a.Str() == b.Str(); }
bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCWSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCWSTR b) { return !(a == b); }
bool operator!=(LPCWSTR a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Str() < b.Str(); }

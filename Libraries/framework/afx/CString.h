#pragma once
// The framework's wide string. Text is wchar_t; Format follows the program's
// wide conventions (%s and %c take wide text, %S and %hs narrow text, %I64d
// 64-bit integers). A CString is passed to Format as GetString() or a cast
// to LPCWSTR, never as an object.
#include "framework/win/WinDefs.h"

#include <algorithm>
#include <cstdarg>
#include <functional>
#include <string>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCWSTR text);  // null is the empty text
    CString(LPCWSTR text, int length);
    CString(wchar_t c, int repeat = 1);
    CString(const std::wstring& text) : text_(text) {}
    // Narrow text is taken as UTF-8.
    explicit CString(const char* text);

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCWSTR text);
    CString& operator=(wchar_t c);
    CString& operator=(const std::wstring& text);

    operator LPCWSTR() const { return text_.c_str(); }
    LPCWSTR GetString() const { return text_.c_str(); }
    const std::wstring& Str() const { return text_; }

    int GetLength() const { return static_cast<int>(text_.size()); }
    BOOL IsEmpty() const { return text_.empty() ? TRUE : FALSE; }
    void Empty() { text_.clear(); }
    // Out-of-range indexes read as 0 and write nothing.
    wchar_t GetAt(int index) const;
    void SetAt(int index, wchar_t c);
    wchar_t operator[](int index) const { return GetAt(index); }

    CString& operator+=(const CString& other);
    CString& operator+=(LPCWSTR text);
    CString& operator+=(wchar_t c);
    void Append(LPCWSTR text);
    void Append(LPCWSTR text, int length);
    void AppendChar(wchar_t c) { text_ += c; }

    int Compare(LPCWSTR other) const;
    int CompareNoCase(LPCWSTR other) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(LPCWSTR set) const;
    CString SpanExcluding(LPCWSTR set) const;
    // The next token after `start` (moved past it); -1 in `start` at the end.
    CString Tokenize(LPCWSTR delimiters, int& start) const;

    int Find(wchar_t c, int start = 0) const;
    int Find(LPCWSTR sub, int start = 0) const;
    int ReverseFind(wchar_t c) const;
    int FindOneOf(LPCWSTR set) const;

    int Replace(wchar_t from, wchar_t to);
    int Replace(LPCWSTR from, LPCWSTR to);
    int Remove(wchar_t c);
    int Insert(int index, wchar_t c);
    int Insert(int index, LPCWSTR text);
    int Delete(int index, int count = 1);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(wchar_t c);
    CString& Trim(LPCWSTR set);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t c);
    CString& TrimLeft(LPCWSTR set);
    CString& TrimRight();
    CString& TrimRight(wchar_t c);
    CString& TrimRight(LPCWSTR set);

    void Format(LPCWSTR format, ...);
    void FormatV(LPCWSTR format, va_list arguments);
    void AppendFormat(LPCWSTR format, ...);
    void AppendFormatV(LPCWSTR format, va_list arguments);

    // A writable buffer of at least `minLength` characters plus the
    // terminator; ReleaseBuffer(-1) takes the text up to the first 0.
    LPWSTR GetBuffer(int minLength = 0);
    LPWSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void Preallocate(int length) { text_.reserve(static_cast<size_t>(std::max(length, 0))); }

    // The string of that number from the registered resource modules;
    // FALSE when there is none (the text is then empty).
    BOOL LoadString(UINT id);

    // The text as UTF-8.
    std::string ToUtf8() const;

private:
    std::wstring text_;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCWSTR b);
CString operator+(LPCWSTR a, const CString& b);
CString operator+(const CString& a, wchar_t b);
CString operator+(wchar_t a, const CString& b);
bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCWSTR b);
bool operator==(LPCWSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCWSTR b);
bool operator!=(LPCWSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);

template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::wstring>()(s.Str()); }
};

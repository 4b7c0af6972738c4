#pragma once
// A minimal owned wide-character string. The text is always zero-terminated;
// after a failed allocation the string is empty and its text is null.
#include "platform/WinTypes.h"

#include <cstddef>

class CSimpleWString {
public:
    // A copy of the text; a null text gives the empty string.
    explicit CSimpleWString(const wchar_t* text = nullptr);
    CSimpleWString(const CSimpleWString& other);
    CSimpleWString& operator=(const CSimpleWString& other);
    ~CSimpleWString();

    // Replaces the content with a copy of the text (null counts as empty).
    void Assign(const wchar_t* text);

    // A new string holding this text followed by the given one; this string
    // stays as it is.
    CSimpleWString Concat(const wchar_t* text) const;

    // The text, never null: an empty text when the string holds none.
    const wchar_t* GetText() const { return m_text != nullptr ? m_text : L""; }
    DWORD GetLength() const { return m_length; }
    bool IsEmpty() const { return m_length == 0; }

private:
    void Free();
    // Copies `length` characters of each part; either part may be null.
    void Set(const wchar_t* first, std::size_t firstLength, const wchar_t* second, std::size_t secondLength);

    DWORD m_length = 0;
    wchar_t* m_text = nullptr;
};

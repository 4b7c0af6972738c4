#include "common/io/CSimpleWString.h"

#include <cwchar>
#include <limits>
#include <new>

namespace {

size_t LengthOf(const wchar_t* text)
{
    return text != nullptr ? std::wcslen(text) : 0;
}

}  // namespace

CSimpleWString::CSimpleWString(const wchar_t* text)
{
    Assign(text);
}

CSimpleWString::CSimpleWString(const CSimpleWString& other)
{
    Set(other.m_text, other.m_length, nullptr, 0);
}

CSimpleWString& CSimpleWString::operator=(const CSimpleWString& other)
{
    if (&other != this) {
        Set(other.m_text, other.m_length, nullptr, 0);
    }
    return *this;
}

CSimpleWString::~CSimpleWString()
{
    Free();
}

void CSimpleWString::Assign(const wchar_t* text)
{
    // The text may point into this string's own buffer.
    if (text != nullptr && text == m_text) {
        return;
    }
    Set(text, LengthOf(text), nullptr, 0);
}

CSimpleWString CSimpleWString::Concat(const wchar_t* text) const
{
    CSimpleWString joined;
    joined.Set(m_text, m_length, text, LengthOf(text));
    return joined;
}

void CSimpleWString::Free()
{
    delete[] m_text;
    m_text = nullptr;
    m_length = 0;
}

void CSimpleWString::Set(const wchar_t* first, size_t firstLength, const wchar_t* second,
                         size_t secondLength)
{
    const size_t total = firstLength + secondLength;
    wchar_t* text = nullptr;
    if (total < std::numeric_limits<DWORD>::max()) {
        text = new (std::nothrow) wchar_t[total + 1];
    }
    if (text != nullptr) {
        if (firstLength > 0) {
            std::wmemcpy(text, first, firstLength);
        }
        if (secondLength > 0) {
            std::wmemcpy(text + firstLength, second, secondLength);
        }
        text[total] = L'\0';
    }
    Free();
    m_text = text;
    m_length = text != nullptr ? static_cast<DWORD>(total) : 0;
}

#pragma once
// Builds an extended dialog template in memory, item by item, in the
// layout that the dialog functions read (for dialogs made by code, such as
// message boxes).
#include "platform/WinTypes.h"

#include <string>
#include <vector>

class DialogTemplateBuilder {
public:
    DialogTemplateBuilder(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, const std::wstring& title,
                          WORD pointSize, const std::wstring& face, WORD weight = 400);
    // `classOrdinal` 0x80..0x85 names a predefined class; otherwise
    // `className` is used.
    void AddItem(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, DWORD id, WORD classOrdinal,
                 const std::wstring& className, const std::wstring& text);
    const std::vector<BYTE>& Bytes() const { return bytes_; }

private:
    void Word(WORD v);
    void Dword(DWORD v);
    void String(const std::wstring& text);
    void Align4();

    std::vector<BYTE> bytes_;
    size_t countOffset_ = 0;
};

#include "framework/res/DialogTemplateBuilder.h"

#include "framework/win/Styles.h"
#include "platform/CodePages.h"

DialogTemplateBuilder::DialogTemplateBuilder(DWORD style, DWORD exStyle, short x, short y, short cx, short cy,
                                             const std::wstring& title, WORD pointSize, const std::wstring& face,
                                             WORD weight)
{
    Word(1);
    Word(0xFFFF);
    Dword(0); // help id
    Dword(exStyle);
    Dword(style | DS_SETFONT);
    countOffset_ = bytes_.size();
    Word(0);
    Word(static_cast<WORD>(x));
    Word(static_cast<WORD>(y));
    Word(static_cast<WORD>(cx));
    Word(static_cast<WORD>(cy));
    Word(0); // no menu
    Word(0); // the dialog class
    String(title);
    Word(pointSize);
    Word(weight);
    bytes_.push_back(0); // italic
    bytes_.push_back(1); // character set
    String(face);
}

void DialogTemplateBuilder::AddItem(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, DWORD id,
                                    WORD classOrdinal, const std::wstring& className, const std::wstring& text)
{
    Align4();
    Dword(0);
    Dword(exStyle);
    Dword(style);
    Word(static_cast<WORD>(x));
    Word(static_cast<WORD>(y));
    Word(static_cast<WORD>(cx));
    Word(static_cast<WORD>(cy));
    Dword(id);
    if (classOrdinal) {
        Word(0xFFFF);
        Word(classOrdinal);
    } else {
        String(className);
    }
    String(text);
    Word(0); // no creation data
    const WORD count = static_cast<WORD>(bytes_[countOffset_] | (bytes_[countOffset_ + 1] << 8)) + 1;
    bytes_[countOffset_] = static_cast<BYTE>(count & 0xFF);
    bytes_[countOffset_ + 1] = static_cast<BYTE>(count >> 8);
}

void DialogTemplateBuilder::Word(WORD v)
{
    bytes_.push_back(static_cast<BYTE>(v & 0xFF));
    bytes_.push_back(static_cast<BYTE>(v >> 8));
}

void DialogTemplateBuilder::Dword(DWORD v)
{
    Word(static_cast<WORD>(v & 0xFFFF));
    Word(static_cast<WORD>(v >> 16));
}

void DialogTemplateBuilder::String(const std::wstring& text)
{
    for (char16_t unit : WideToUtf16(text))
        Word(static_cast<WORD>(unit));
    Word(0);
}

void DialogTemplateBuilder::Align4()
{
    while (bytes_.size() % 4)
        bytes_.push_back(0);
}

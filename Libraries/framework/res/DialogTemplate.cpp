#include "framework/res/DialogTemplate.h"

#include "framework/win/Styles.h"
#include "platform/CodePages.h"

#include <cstring>

namespace {

class Reader {
public:
    Reader(const BYTE* data, size_t size) : data_(data), size_(size) {}
    bool Ok() const { return ok_; }
    size_t Position() const { return at_; }

    WORD Word()
    {
        if (!Need(2))
            return 0;
        const WORD v = static_cast<WORD>(data_[at_] | (data_[at_ + 1] << 8));
        at_ += 2;
        return v;
    }
    DWORD Dword()
    {
        const DWORD lo = Word();
        return lo | (static_cast<DWORD>(Word()) << 16);
    }
    short Short() { return static_cast<short>(Word()); }
    BYTE Byte()
    {
        if (!Need(1))
            return 0;
        return data_[at_++];
    }
    std::wstring String()
    {
        std::u16string units;
        for (;;) {
            const WORD unit = Word();
            if (!ok_ || unit == 0)
                break;
            units.push_back(static_cast<char16_t>(unit));
        }
        return Utf16ToWide(units);
    }
    TemplateName Name()
    {
        TemplateName name;
        if (!Need(2))
            return name;
        const WORD first = static_cast<WORD>(data_[at_] | (data_[at_ + 1] << 8));
        if (first == 0xFFFF) {
            at_ += 2;
            name.isOrdinal = true;
            name.ordinal = Word();
            return name;
        }
        name.text = String();
        return name;
    }
    void AlignDword() { at_ = (at_ + 3) & ~size_t{3}; }
    std::vector<BYTE> Bytes(size_t count)
    {
        if (!Need(count))
            return {};
        std::vector<BYTE> out(data_ + at_, data_ + at_ + count);
        at_ += count;
        return out;
    }

private:
    bool Need(size_t n)
    {
        if (!ok_ || at_ + n > size_ || at_ + n < at_) {
            ok_ = false;
            return false;
        }
        return true;
    }
    const BYTE* data_;
    size_t size_;
    size_t at_ = 0;
    bool ok_ = true;
};

} // namespace

std::wstring DialogItemTemplate::ClassName() const
{
    if (!windowClass.isOrdinal)
        return windowClass.text;
    switch (windowClass.ordinal) {
    case 0x80:
        return L"Button";
    case 0x81:
        return L"Edit";
    case 0x82:
        return L"Static";
    case 0x83:
        return L"ListBox";
    case 0x84:
        return L"ScrollBar";
    case 0x85:
        return L"ComboBox";
    default:
        return L"#" + std::to_wstring(windowClass.ordinal);
    }
}

std::optional<DialogTemplate> ParseDialogTemplate(const void* data, size_t size)
{
    if (!data)
        return std::nullopt;
    Reader r(static_cast<const BYTE*>(data), size);
    DialogTemplate t;
    const WORD version = r.Word();
    const WORD signature = r.Word();
    t.extended = version == 1 && signature == 0xFFFF;
    WORD count = 0;
    if (t.extended) {
        t.helpId = r.Dword();
        t.exStyle = r.Dword();
        t.style = r.Dword();
    } else {
        t.style = static_cast<DWORD>(version) | (static_cast<DWORD>(signature) << 16);
        t.exStyle = r.Dword();
    }
    count = r.Word();
    t.x = r.Short();
    t.y = r.Short();
    t.cx = r.Short();
    t.cy = r.Short();
    t.menu = r.Name();
    t.windowClass = r.Name();
    t.title = r.String();
    // Only the DS_SETFONT bit (part of DS_SHELLFONT too) says that font
    // fields follow; DS_FIXEDSYS alone asks for the fixed system font.
    if (t.style & DS_SETFONT) {
        t.hasFont = true;
        t.pointSize = r.Word();
        if (t.extended) {
            t.weight = r.Word();
            t.italic = r.Byte();
            t.charset = r.Byte();
        }
        t.face = r.String();
    }
    if (!r.Ok())
        return std::nullopt;
    for (WORD i = 0; i < count; ++i) {
        r.AlignDword();
        DialogItemTemplate item;
        if (t.extended) {
            item.helpId = r.Dword();
            item.exStyle = r.Dword();
            item.style = r.Dword();
        } else {
            item.style = r.Dword();
            item.exStyle = r.Dword();
        }
        item.x = r.Short();
        item.y = r.Short();
        item.cx = r.Short();
        item.cy = r.Short();
        item.id = t.extended ? r.Dword() : r.Word();
        item.windowClass = r.Name();
        item.title = r.Name();
        const WORD extra = r.Word();
        if (extra > 0) {
            // Classic templates count the size word itself; extended ones do not.
            if (!t.extended && extra >= 2) {
                item.creationData = r.Bytes(extra - 2u);
            } else {
                item.creationData = r.Bytes(extra);
            }
        }
        if (!r.Ok())
            return std::nullopt;
        t.items.push_back(std::move(item));
    }
    return t;
}

#pragma once
// One of the program's own fields of an image (rating, caption, keywords,
// develop settings, ...): its own item type and one typed value. The type
// decides the value's form; a setter of another form converts (a rating set
// from the text "4" holds the number 4) and a value that does not convert
// leaves the entry empty.
#include "platform/FileTime.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The own item types, as the catalogue's tag tables key them.
enum OwnFieldType : std::uint32_t {
    kOwnDevelopSettings = 1,
    kOwnCaption = 2,
    kOwnDate = 3,
    kOwnAuthor = 4,
    kOwnRating = 5,
    kOwnTagged = 6,
    kOwnNotes = 7,
    kOwnKeywords = 8,
    kOwnCategories = 9,
    kOwnEdited = 10,
    kOwnDevelopSettingsUsed = 11,
    kOwnGpsLatitudeExists = 12,
    kOwnGpsLongitudeExists = 13,
    kOwnColourLabel = 14,
    kOwnCollections = 15,
    kOwnSnapshots = 16,
};

enum class OwnValueForm { kText, kInteger, kDate, kStringList };

// The form of a type's value; text for a type the program does not know.
OwnValueForm OwnValueFormOf(std::uint32_t type);

class ZvkMetadataEntry {
public:
    explicit ZvkMetadataEntry(std::uint32_t type);

    std::uint32_t Type() const { return m_type; }
    OwnValueForm Form() const { return OwnValueFormOf(m_type); }
    bool IsEmpty() const { return std::holds_alternative<std::monostate>(m_value); }

    // `length` characters of the text, or all of it for -1. A list takes the
    // text as one item; a number or date takes what the text reads as.
    void SetText(const wchar_t* text, int length = -1);
    void SetInteger(std::int64_t value);
    void SetDate(const SYSTEMTIME& date);
    void SetStringList(std::vector<std::wstring> items);

    bool GetInteger(std::int64_t& value) const;
    bool GetReal(double& value) const;
    bool GetDate(SYSTEMTIME& date) const;
    // The value as text (numbers in decimal, dates as XMP dates, list items
    // joined by "; ") into a buffer of `size` characters, cut to fit and
    // always terminated; false when empty or there is no room.
    bool GetText(wchar_t* buffer, int size) const;
    std::wstring Text() const;
    // A list's items; a text value as its one item.
    std::vector<std::wstring> GetStringList() const;

private:
    std::uint32_t m_type;
    std::variant<std::monostate, std::wstring, std::int64_t, SYSTEMTIME, std::vector<std::wstring>> m_value;
};

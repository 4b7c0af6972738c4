#pragma once
// A dialog template (classic or extended) read into plain values. Every
// field is bounds-checked; a template that runs past its end is refused.
#include "framework/win/DialogRecords.h"

#include <optional>
#include <string>
#include <vector>

// A template field that is either a number (0xFFFF-prefixed) or text.
struct TemplateName {
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::wstring text;
    bool Empty() const { return !isOrdinal && text.empty(); }
};

struct DialogItemTemplate {
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    TemplateName windowClass; // ordinals 0x80..0x85 are the predefined classes
    TemplateName title;
    std::vector<BYTE> creationData;
    // The class name: predefined ordinals become their names.
    std::wstring ClassName() const;
};

struct DialogTemplate {
    bool extended = false;
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    TemplateName menu;
    TemplateName windowClass;
    std::wstring title;
    bool hasFont = false;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::wstring face;
    std::vector<DialogItemTemplate> items;
};

std::optional<DialogTemplate> ParseDialogTemplate(const void* data, size_t size);

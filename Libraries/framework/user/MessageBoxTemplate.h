#pragma once
// The dialog template of a message box, laid out from its text and type:
// an optional icon left of the text, an optional heading above it and an
// optional check box below it, the buttons of the type in a row at the
// bottom. Margins are in dialog units. Both the standard message box and
// the kit's message box are built from it.
#include "framework/win/WinDefs.h"

#include <string>
#include <vector>

struct MessageBoxLayout {
    std::wstring text;
    std::wstring caption;
    std::wstring heading;   // empty: none
    std::wstring checkText; // empty: no check box
    UINT type = 0;
    HICON icon = nullptr;
    RECT messageMargins{7, 7, 7, 7};
    RECT buttonMargins{7, 0, 7, 7};
};

struct MessageBoxTemplate {
    std::vector<BYTE> bytes;
    bool hasCancel = false; // Esc and the close box answer Cancel
    bool okOnly = false;    // ... or OK, when OK is the only button
    int defaultId = 0;
};

constexpr int kMessageBoxIconId = 20;
constexpr int kMessageBoxCheckId = 21;
constexpr int kMessageBoxHeadingId = 22;

MessageBoxTemplate BuildMessageBoxTemplate(const MessageBoxLayout& layout);
// The standard icon of the type's icon bits; null for none.
HICON MessageBoxIconOf(UINT type);

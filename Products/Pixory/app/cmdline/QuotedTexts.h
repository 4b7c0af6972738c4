#pragma once
// The double-quoted texts of a command line. Quotes pair up from the left:
// each quote opens a text and the next one closes it, so a pair of adjacent
// quotes is one empty text and never swallows the opening quote of the path
// after it. A quote without a partner opens no text.
#include <cstddef>
#include <string>
#include <vector>

struct QuotedText {
    std::size_t open = 0;   // index of the opening quote
    std::size_t close = 0;  // index of the closing quote
    std::wstring content;   // the text between them
};

std::vector<QuotedText> FindQuotedTexts(const std::wstring& line);

// The content of the first quoted text of line; false when there is none.
bool FirstQuotedText(const std::wstring& line, std::wstring& content);

// The line with every character inside a quoted text replaced by one that is
// neither whitespace nor part of any option word, so that searching options
// in it finds them only outside quotes. Same length as line, so positions
// found in it hold for line.
std::wstring MaskQuotedTexts(const std::wstring& line);

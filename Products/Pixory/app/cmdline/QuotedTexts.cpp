#include "app/cmdline/QuotedTexts.h"

namespace {

constexpr wchar_t kQuote = L'"';
// Not whitespace, not "/" or "-", and no letter of an option word.
constexpr wchar_t kMaskCharacter = L'\x01';

}  // namespace

std::vector<QuotedText> FindQuotedTexts(const std::wstring& line)
{
    std::vector<QuotedText> texts;
    std::size_t open = line.find(kQuote);
    while (open != std::wstring::npos) {
        std::size_t close = line.find(kQuote, open + 1);
        if (close == std::wstring::npos)
            break;
        texts.push_back({open, close, line.substr(open + 1, close - open - 1)});
        open = line.find(kQuote, close + 1);
    }
    return texts;
}

bool FirstQuotedText(const std::wstring& line, std::wstring& content)
{
    std::vector<QuotedText> texts = FindQuotedTexts(line);
    if (texts.empty())
        return false;
    content = texts.front().content;
    return true;
}

std::wstring MaskQuotedTexts(const std::wstring& line)
{
    std::wstring masked = line;
    for (const QuotedText& text : FindQuotedTexts(line)) {
        for (std::size_t i = text.open + 1; i < text.close; ++i)
            masked[i] = kMaskCharacter;
    }
    return masked;
}

#include "app/wizard/StartupLinks.h"

#include "framework/win/Messages.h"

#include <algorithm>
#include <cctype>
#include <cwctype>

namespace {

constexpr WORD kMenuNotification = 1;

std::wstring Lower(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

StartupCommand Command(UINT id) { return StartupCommand{WM_COMMAND, MAKEWPARAM(id, kMenuNotification), 0}; }

// A decimal integer after optional blanks and sign, as a stream reads one;
// none when there is no digit.
std::optional<long> ReadInteger(const std::wstring& text, std::size_t at)
{
    while (at < text.size() && std::iswspace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-'))
        negative = text[at++] == L'-';
    if (at >= text.size() || !std::iswdigit(text[at]))
        return std::nullopt;
    long value = 0;
    for (; at < text.size() && std::iswdigit(text[at]); ++at)
        value = std::min<long>(value * 10 + (text[at] - L'0'), 0x7FFFFFFF);
    return negative ? -value : value;
}

}  // namespace

bool IsStartupLink(const std::wstring& address) { return Lower(address).rfind(L"startup://", 0) == 0; }

std::vector<StartupCommand> PageLinkCommands(const std::wstring& address)
{
    std::vector<StartupCommand> commands;
    const std::wstring text = Lower(address);
    auto has = [&text](const wchar_t* part) { return text.find(part) != std::wstring::npos; };
    if (has(L"/database_conversion/"))
        commands.push_back(Command(kStartupConvertCatalogue));
    if (has(L"/browse_for_default/"))
        commands.push_back(Command(kStartupChooseDefaultFolder));
    if (has(L"/open_last/"))
        commands.push_back(Command(has(L"checked=on") ? kStartupOpenLastOn : kStartupOpenLastOff));
    if (has(L"/browse_for_db_target/"))
        commands.push_back(Command(kStartupChooseIndexerFolders));
    if (has(L"/reminder_period/")) {
        const std::size_t from = text.find(L"backup_interval=");
        if (from != std::wstring::npos) {
            // Skip up to and including the first "=", at most 100 characters.
            const std::wstring rest = text.substr(from);
            const std::size_t equals = rest.find(L'=');
            if (equals != std::wstring::npos && equals < 100)
                if (const auto interval = ReadInteger(rest, equals + 1))
                    commands.push_back(StartupCommand{kStartupSetBackupInterval, 0, static_cast<LPARAM>(*interval)});
        }
    }
    return commands;
}

std::optional<StartupCommand> MenuLinkCommand(const std::wstring& address)
{
    if (!IsStartupLink(address))
        return std::nullopt;
    const std::wstring text = Lower(address);
    const std::wstring piece = text.substr(10, text.find(L'/', 10) == std::wstring::npos ? std::wstring::npos
                                                                                            : text.find(L'/', 10) - 10);
    if (piece.find(L"pref") == std::wstring::npos) {
        const auto page = ReadInteger(piece, 0);
        return StartupCommand{kStartupGoToPage, static_cast<WPARAM>(page.value_or(0)), 0};
    }
    const std::size_t colon = piece.find(L':');
    const auto page = ReadInteger(piece.substr(0, colon), 0);
    // The panel follows a five-letter word after the colon: "2:prefs1" is
    // page 2, panel 1.
    const std::wstring second = colon == std::wstring::npos ? std::wstring() : piece.substr(colon + 1);
    const auto panel = second.size() > 5 ? ReadInteger(second.substr(5), 0) : std::nullopt;
    return StartupCommand{kStartupGoToPage, static_cast<WPARAM>(page.value_or(0)), static_cast<LPARAM>(panel.value_or(0))};
}

#include "app/cmdline/CommandLineFromArguments.h"

#include "platform/CodePages.h"

#include <regex>

namespace {

// Whole arguments that the grammar reads as options; matched against the
// entire argument, so a file named "/tray2" or "--print x" stays a path.
const std::wregex& OptionArgument()
{
    static const std::wregex option(
        LR"(/[vV])"
        LR"(|(/|--)(tray|dde|photos|kill|sync|p|p!|fullscreen|slideshow|seq:forward|seq:reverse|seq:random|develop|edit|si|db))"
        LR"(|--print|--print-silent|--select-images|--database|-d|-e)"
        LR"(|(/|--)(detect|StiDevice|StiEvent):\S+)");
    return option;
}

constexpr wchar_t kOfflineDiscOption[] = L"/createshelfcase:";

// Start-up ends a first instance on "/kill" in any letter case.
const std::wregex& KillArgument()
{
    static const std::wregex kill(LR"(/kill)", std::regex_constants::icase);
    return kill;
}

}  // namespace

CommandLineFromArguments BuildCommandLine(const std::vector<std::string>& arguments)
{
    CommandLineFromArguments result;
    const std::size_t offlineLength = std::char_traits<wchar_t>::length(kOfflineDiscOption);
    for (const std::string& argument : arguments) {
        if (argument.empty())
            continue;
        std::wstring word = Utf8ToWide(argument);
        if (word.find(L'"') != std::wstring::npos) {
            result.error = L"The argument " + word +
                           L" holds a double quote, which a command line of this program cannot carry.";
            result.line.clear();
            return result;
        }
        if (!result.line.empty())
            result.line += L' ';
        if (std::regex_match(word, OptionArgument()) || std::regex_match(word, KillArgument()))
            result.line += word;
        else if (word.size() > offlineLength && word.compare(0, offlineLength, kOfflineDiscOption) == 0)
            result.line += std::wstring(kOfflineDiscOption) + L'"' + word.substr(offlineLength) + L'"';
        else
            result.line += L'"' + word + L'"';
    }
    result.ok = true;
    return result;
}

CommandLineFromArguments BuildCommandLine(int argc, char** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i] ? argv[i] : "");
    return BuildCommandLine(arguments);
}

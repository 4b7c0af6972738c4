#include "app/options/LoginStartEntry.h"

#include "platform/CodePages.h"
#include "platform/UserFolders.h"


#include <fstream>
#include <sstream>
#include <system_error>

namespace login_start {

namespace {

// Characters of a quoted Exec argument that need a backslash.
bool NeedsQuoteEscape(char c) { return c == '"' || c == '`' || c == '$' || c == '\\'; }

// The string-value escapes, applied after the quoting. A literal percent
// sign is doubled so that it is not taken for a field code.
std::string EscapeStringValue(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '%': out += "%%"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string Trim(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::filesystem::path EntryPath(const wchar_t* name)
{
    return zvk::platform::ConfigHome() / "autostart" / (WideToUtf8(name) + ".desktop");
}

bool EntryExists(const wchar_t* name)
{
    std::ifstream file(EntryPath(name));
    if (!file)
        return false;
    bool inMainGroup = false;
    bool hasExec = false;
    bool hidden = false;
    std::string line;
    while (std::getline(file, line)) {
        line = Trim(line);
        if (!line.empty() && line.front() == '[') {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup)
            continue;
        size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = Trim(line.substr(0, equals));
        std::string value = Trim(line.substr(equals + 1));
        if (key == "Exec")
            hasExec = !value.empty();
        else if (key == "Hidden")
            hidden = value == "true";
    }
    return hasExec && !hidden;
}

std::string QuoteExecArgument(const std::wstring& argument)
{
    std::string quoted = "\"";
    for (char c : WideToUtf8(argument)) {
        if (NeedsQuoteEscape(c))
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return EscapeStringValue(quoted);
}

std::string EntryText(const wchar_t* name, const std::wstring& programPath, const std::wstring& arguments)
{
    std::string exec = QuoteExecArgument(programPath);
    if (!arguments.empty())
        exec += " " + EscapeStringValue(WideToUtf8(arguments));
    std::ostringstream text;
    text << "[Desktop Entry]\n"
         << "Type=Application\n"
         << "Name=" << EscapeStringValue(WideToUtf8(name)) << "\n"
         << "Exec=" << exec << "\n"
         << "Terminal=false\n";
    return text.str();
}

bool WriteEntry(const wchar_t* name, const std::wstring& programPath, const std::wstring& arguments)
{
    std::filesystem::path path = EntryPath(name);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            return false;
        file << EntryText(name, programPath, arguments);
        file.flush();
        if (!file) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool RemoveEntry(const wchar_t* name)
{
    std::error_code error;
    std::filesystem::remove(EntryPath(name), error);
    return !std::filesystem::exists(EntryPath(name), error);
}

}  // namespace login_start

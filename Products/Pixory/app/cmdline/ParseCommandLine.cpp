#include "app/cmdline/ParseCommandLine.h"

#include "app/cmdline/QuotedTexts.h"
#include "common/paths/PathHelpers.h"
#include "common/paths/ShortPaths.h"
#include "platform/CodePages.h"

#include <unistd.h>

#include <cwctype>
#include <filesystem>
#include <regex>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Everything one parse collects before it decides what to do.
struct ParseState {
    int result = 0;
    bool print = false;
    bool printSilent = false;
    bool edit = false;
    bool develop = false;
    bool selectImages = false;
    bool database = false;
    bool openManage = false;
    std::vector<std::wstring> files;
    std::vector<std::wstring> folders;
    std::wstring cataloguePath;
};

struct ParseContext {
    ParseState& state;
    ModeRequest& request;
    CommandLineActions& actions;
    const std::wstring& line;    // as passed in
    const std::wstring& masked;  // quoted texts masked; same positions as line
    const std::wsmatch& match;   // over masked

    std::wstring Captured(int group) const
    {
        return line.substr(static_cast<std::size_t>(match.position(group)),
                           static_cast<std::size_t>(match.length(group)));
    }
};

// Terminal forms answer true: the parse ends with state.result.
using FormHandler = bool (*)(ParseContext& context);

struct Form {
    std::wregex pattern;
    FormHandler handler;
};

bool OnViewer(ParseContext& c)
{
    c.actions.OpenViewer();
    c.state.result = 1;
    return true;
}

bool OnTrayOrDde(ParseContext& c)
{
    c.state.result = 1;
    return true;
}

bool OnPhotos(ParseContext& c)
{
    c.actions.OpenPhotos();
    c.state.result = 1;
    return true;
}

bool OnKill(ParseContext& c)
{
    c.actions.CloseAllWindows();
    c.state.result = 0;
    return true;
}

bool OnDetect(ParseContext& c)
{
    c.state.result = c.actions.RequestDeviceFromDetect(c.Captured(1));
    return true;
}

bool OnStillImageDevice(ParseContext& c)
{
    static const std::wregex event(LR"((?:^|\s)(?:\/|--)StiEvent:(\S+))");
    c.state.result = 0;
    if (std::regex_search(c.masked, event))
        c.state.result = c.actions.RequestStillImageDevice(c.Captured(1));
    return true;
}

bool OnOfflineDisc(ParseContext& c)
{
    c.state.result = c.actions.RequestOfflineDiscCatalogue(c.Captured(1));
    return true;
}

bool OnSync(ParseContext& c)
{
    c.state.result = c.actions.SyncViewerWithFolder(c.request, c.Captured(1));
    return true;
}

bool OnPrint(ParseContext& c)
{
    c.state.print = true;
    return false;
}

bool OnPrintSilent(ParseContext& c)
{
    c.state.print = true;
    c.state.printSilent = true;
    return false;
}

bool OnFullScreen(ParseContext& c)
{
    c.request.fullScreen = 1;
    return false;
}

bool OnSlideShow(ParseContext& c)
{
    c.request.slideShow = 1;
    return false;
}

template <LONG order>
bool OnSequence(ParseContext& c)
{
    c.request.sequenceSet = 1;
    c.request.sequenceOrder = order;
    return false;
}

bool OnDevelop(ParseContext& c)
{
    c.state.edit = true;
    c.state.develop = true;
    return false;
}

bool OnEdit(ParseContext& c)
{
    c.state.edit = true;
    return false;
}

bool OnSelectImages(ParseContext& c)
{
    c.state.selectImages = true;
    return false;
}

bool OnDatabase(ParseContext& c)
{
    c.state.database = true;
    return false;
}

// The order is the grammar: terminal forms first, and among them the first
// found wins.
const std::vector<Form>& Forms()
{
    static const std::vector<Form> forms = {
        {std::wregex(LR"(((^|\s)\/(v|V)($|\s)))"), &OnViewer},
        {std::wregex(LR"(((^|\s)(\/|--)tray($|\s)))"), &OnTrayOrDde},
        {std::wregex(LR"(((^|\s)(\/|--)dde($|\s)))"), &OnTrayOrDde},
        {std::wregex(LR"(((^|\s)(\/|--)photos(?:$|\s)))"), &OnPhotos},
        {std::wregex(LR"(((^|\s)(\/|--)kill($|\s)))"), &OnKill},
        {std::wregex(LR"((?:^|\s)(?:\/|--)detect:(\S+))"), &OnDetect},
        {std::wregex(LR"((?:^|\s)(?:\/|--)StiDevice:(\S+))"), &OnStillImageDevice},
        {std::wregex(LR"((?:^|\s)\/createshelfcase:(\S+))"), &OnOfflineDisc},
        {std::wregex(LR"(((?:^|\s)(\/|--)sync.*))"), &OnSync},
        {std::wregex(LR"(((^|\s)(\/|--)p(?:$|\s))|((^|\s)--print\s))"), &OnPrint},
        {std::wregex(LR"(((^|\s)(\/|--)p\!(?:$|\s))|((^|\s)--print-silent\s))"), &OnPrintSilent},
        {std::wregex(LR"(((^|\s)(\/|--)fullscreen(?:$|\s)))"), &OnFullScreen},
        {std::wregex(LR"(((^|\s)(\/|--)slideshow(?:$|\s)))"), &OnSlideShow},
        {std::wregex(LR"(((^|\s)(\/|--)seq:forward($|\s)))"), &OnSequence<0>},
        {std::wregex(LR"(((^|\s)(\/|--)seq:reverse($|\s)))"), &OnSequence<1>},
        {std::wregex(LR"(((^|\s)(\/|--)seq:random($|\s)))"), &OnSequence<2>},
        {std::wregex(LR"(((^|\s)(\/|--)develop(?:$|\s))|((^|\s)-d\s))"), &OnDevelop},
        {std::wregex(LR"(((^|\s)(\/|--)edit(?:$|\s))|((^|\s)-e\s))"), &OnEdit},
        {std::wregex(LR"(((^|\s)(\/|--)si(?:$|\s))|((^|\s)--select-images\s))"), &OnSelectImages},
        {std::wregex(LR"(((^|\s)(\/|--)db(?:$|\s))|((^|\s)--database\s))"), &OnDatabase},
    };
    return forms;
}

bool EndsWithNoCase(const std::wstring& text, const std::wstring& tail)
{
    if (text.size() < tail.size())
        return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (std::towlower(text[text.size() - tail.size() + i]) != std::towlower(tail[i]))
            return false;
    }
    return true;
}

// The absolute form of path, "." and ".." resolved by name only; empty when
// it cannot be made or does not fit the program's path buffers.
std::wstring FullPath(const std::wstring& path)
{
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(WideToUtf8(path)), error);
    if (error)
        return {};
    std::wstring full = Utf8ToWide(absolute.lexically_normal().string());
    if (full.size() >= static_cast<std::size_t>(kMaxPathChars))
        return {};
    return full;
}

bool PathExists(const std::wstring& path) { return ::access(WideToUtf8(path).c_str(), F_OK) == 0; }

// One quoted text into the file, folder or catalogue lists.
void CollectPath(ParseState& state, std::wstring path)
{
    // The program's path buffers hold kMaxPathChars with the terminator; a
    // longer text is no path of the program's.
    if (path.size() >= static_cast<std::size_t>(kMaxPathChars))
        return;
    if (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();
    std::wstring full = FullPath(path);
    if (full.empty())
        return;
    wchar_t expanded[kMaxPathChars] = {};
    if (ExpandShortPathName(full.c_str(), expanded))
        full = expanded;
    if (IsFolderLikePath(full)) {
        if (PathExists(full))
            state.folders.push_back(full);
        return;
    }
    if (state.database && full.size() > 4 && EndsWithNoCase(full, L".dbin")) {
        state.cataloguePath = full;
        return;
    }
    state.files.push_back(full);
}

// The final steps once the forms and paths are known.
int Decide(ParseState& state, ModeRequest& request, const std::wstring& line, CommandLineActions& actions)
{
    if (state.database && !state.cataloguePath.empty()) {
        state.openManage = true;
        if (!actions.UseCatalogue(state.cataloguePath))
            return 0;
    }
    if (state.print) {
        // A program started only to print ends afterwards.
        actions.Print(state.files, state.printSilent);
        return 0;
    }
    if (state.selectImages)
        return actions.SelectImages(state.files) ? 1 : 0;
    if (!state.files.empty()) {
        if (actions.OpenFilesInViewer(request, state.files, state.edit, state.develop))
            return 1;
    } else if (!state.folders.empty()) {
        return actions.BrowseFolder(state.folders.front()) ? 1 : 0;
    }
    if (state.openManage)
        return actions.OpenNewManageWindowGroup() ? 1 : 0;
    actions.ShowBadCommandLine(line);
    return 0;
}

}  // namespace

bool IsFolderLikePath(const std::wstring& path)
{
    std::size_t dot = path.rfind(L'.');
    if (dot != std::wstring::npos) {
        const std::wstring extension = path.substr(dot);
        if (extension.size() == 4 && (EndsWithNoCase(extension, L".xsq") || EndsWithNoCase(extension, L".ddf")))
            return true;
    }
    if (path.find_first_of(L"*?") != std::wstring::npos)
        return false;
    std::error_code error;
    return fs::is_directory(fs::path(WideToUtf8(path)), error);
}

int ParseCommandLine(ModeRequest& request, const std::wstring& line, CommandLineActions& actions)
{
    if (line.empty())
        return actions.OpenNewManageWindowGroup() ? 1 : 0;

    ParseState state;
    const std::wstring masked = MaskQuotedTexts(line);
    for (const Form& form : Forms()) {
        std::wsmatch match;
        if (!std::regex_search(masked, match, form.pattern))
            continue;
        ParseContext context{state, request, actions, line, masked, match};
        if (form.handler(context))
            return state.result;
    }

    std::vector<QuotedText> texts = FindQuotedTexts(line);
    if (texts.empty()) {
        actions.ShowBadCommandLine(line);
        return 0;
    }
    for (const QuotedText& text : texts) {
        if (!text.content.empty())
            CollectPath(state, text.content);
    }
    return Decide(state, request, line, actions);
}

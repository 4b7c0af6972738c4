#include "app/application/FileOperationUiCallbacks.h"

#include "common/text/WindowsFormat.h"
#include "commonui/progress/CreateProgressWindow.h"
#include "framework/afx/AfxMessageBox.h"
#include "framework/afx/AfxResources.h"
#include "framework/res/Resources.h"
#include "framework/user/MessageBox.h"
#include "framework/win/Styles.h"

#include <vector>

namespace {

constexpr UINT kOperationTitle = 2;
constexpr UINT kFileInUse = 89;
constexpr UINT kBadFileName = 1119;
constexpr UINT kDeleteTitle = 1585;
constexpr UINT kDeleteMessage = 1586;
constexpr UINT kRenameTitle = 1587;
constexpr UINT kRenameMessage = 1588;
constexpr UINT kWarningMessage = 1589;
constexpr UINT kWarningCaption = 1591;

// Paths may come in either separator.
std::wstring FileNamePart(const std::wstring& path)
{
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

void CreateMoveCopyProgress(const void*, FileOperationRequest* request, void*)
{
    if (!request)
        return;
    request->progressEntry = nullptr;
    request->progressDialog = nullptr;
}

// No request ever holds a move-copy dialog yet (see the header).
void HideMoveCopyProgress(void*) {}
void DestroyMoveCopyProgress(void*) {}

void LoadOperationTitle(std::wstring* title)
{
    if (title)
        *title = LoadResourceString(kOperationTitle);
}

void ReportFileError(const std::wstring* path, int error)
{
    const std::wstring text = FileErrorText(path ? *path : std::wstring(), error);
    if (!text.empty())
        AfxMessageBox(text.c_str(), MB_OK);
}

OperationProgressHolder* CreateOperationProgress(OperationProgressHolder* holder, const FileOperationRequest* request,
                                                 UINT showDelay, int a, int b, int c)
{
    if (!holder)
        return holder;
    *holder = CreateProgressWindow(AfxGetResourceHandle(), request ? request->owner : nullptr, showDelay, a, b, c);
    if (*holder && request) {
        if (request->kind == kFileOperationDelete) {
            (*holder)->SetTitle(kDeleteTitle);
            (*holder)->SetMessage(kDeleteMessage);
        } else if (request->kind == kFileOperationRename) {
            (*holder)->SetTitle(kRenameTitle);
            (*holder)->SetMessage(kRenameMessage);
        }
    }
    return holder;
}

void ReleaseOperationProgress(OperationProgressHolder* holder)
{
    if (holder)
        OperationProgressHolder(std::move(*holder)).reset();
}

int ReportOperationProgress(OperationProgressHolder* holder, int position, int total, int)
{
    if (holder && *holder) {
        if (const ProgressCallbackProc progress = (*holder)->GetProgressCallback())
            progress(holder->get(), position, total);
    }
    return 1;
}

BOOL AskOperationWarning(const HWND* owner)
{
    const std::wstring text = LoadResourceString(kWarningMessage);
    const std::wstring caption = LoadResourceString(kWarningCaption);
    const int answer =
        ::MessageBoxW(owner ? *owner : nullptr, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONWARNING);
    return answer == IDNO ? TRUE : FALSE;
}

}  // namespace

void SetFileOperationUiCallbacks(FileOperationRequest& request)
{
    request.ui = FileOperationUiCallbacks{&CreateMoveCopyProgress,  &HideMoveCopyProgress,    &DestroyMoveCopyProgress,
                                          &LoadOperationTitle,      &ReportFileError,         &CreateOperationProgress,
                                          &ReleaseOperationProgress, &ReportOperationProgress, &AskOperationWarning};
}

std::wstring FileErrorText(const std::wstring& path, int error)
{
    if (error == kFileErrorBadName)
        return LoadResourceString(kBadFileName);
    if (error != kFileErrorInUse)
        return {};
    const std::wstring name = FileNamePart(path);
    if (name.empty())
        return {};
    const std::wstring format = LoadResourceString(kFileInUse);
    std::vector<wchar_t> text(format.size() + name.size() + 1);
    SPrintfW(text.data(), text.size(), format.c_str(), name.c_str());
    return text.data();
}

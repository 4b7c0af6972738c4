#include "commonui/dialogs/ResourceMessageBoxes.h"

#include "common/diagnostics/SystemErrorText.h"
#include "common/text/ResourceStrings.h"
#include "framework/res/Resources.h"
#include "framework/afx/CWinApp.h"
#include "framework/afx/CWnd.h"
#include "framework/user/MessageBox.h"
#include "framework/user/MessageQueue.h"
#include "framework/user/Window.h"
#include "framework/user/WindowThread.h"
#include "platform/DebugOutput.h"
#include "platform/LastError.h"


#include <algorithm>
#include <cwchar>
#include <string>

namespace {

constexpr DWORD kInvalidNameError = 123;
constexpr UINT kInvalidNameText = 3002;

std::wstring Load(HMODULE module, UINT id, int maxChars)
{
    std::wstring buffer(static_cast<size_t>(maxChars) + 1, L'\0');
    const int length = LoadStringW(module, id, buffer.data(), maxChars + 1);
    buffer.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return buffer;
}

std::wstring LastErrorText(DWORD error, bool& found)
{
    std::wstring text;
    found = zvk::diagnostics::GetSystemErrorText(error, text);
    return text;
}

// A box asked for on a worker thread is shown on the thread of its owner
// (or, without one, of the main window), where the user can answer it; the
// worker waits for the answer.
int ShowBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type)
{
    HWND anchor = owner;
    if (!anchor) {
        if (CWnd* main = AfxGetMainWnd())
            anchor = main->m_hWnd;
    }
    LRESULT answer = 0;
    if (anchor && IsWindow(anchor) &&
        RunOnWindowThread(anchor, [&] { return static_cast<LRESULT>(MessageBoxW(owner, text.c_str(), caption.c_str(), type)); },
                          &answer))
        return static_cast<int>(answer);
    // Off the user-interface thread, with no window to show it on, a box
    // would be invisible and its modal loop would never end: fail instead.
    if (!OnGuiThread()) {
        OutputDebugStringW((L"Message box without a window to show it on: " + caption + L"\n").c_str());
        return 0;
    }
    return MessageBoxW(owner, text.c_str(), caption.c_str(), type);
}

} // namespace

int MessageBoxFromResource(HMODULE module, HWND owner, UINT textId, LPCWSTR caption, UINT type)
{
    return ShowBox(owner, Load(module, textId, 255), caption ? caption : L"", type);
}

int MessageBoxWithResourceCaption(HMODULE module, HWND owner, LPCWSTR text, UINT captionId, UINT type)
{
    return ShowBox(owner, text ? text : L"", Load(module, captionId, 255), type);
}

int MessageBoxFromResources(HMODULE module, HWND owner, UINT textId, UINT captionId, UINT type)
{
    return ShowBox(owner, Load(module, textId, 255), Load(module, captionId, 79), type);
}

bool MessageBoxSystemError(HWND owner, LPCWSTR caption)
{
    bool found = false;
    const std::wstring text = LastErrorText(GetLastError(), found);
    if (!found)
        return false;
    ShowBox(owner, text, caption ? caption : L"", MB_OK | MB_ICONINFORMATION);
    return true;
}

bool MessageBoxLastError(HMODULE module, HWND owner, UINT captionId)
{
    const DWORD error = GetLastError();
    std::wstring text;
    if (error == kInvalidNameError) {
        text = Load(module, kInvalidNameText, 255);
    } else {
        bool found = false;
        text = LastErrorText(error, found);
        if (!found)
            return false;
    }
    ShowBox(owner, text, Load(module, captionId, 255), MB_OK | MB_ICONINFORMATION);
    return true;
}

DWORD GetLastErrorText(LPWSTR buffer, DWORD bufferChars)
{
    const DWORD error = GetLastError();
    if (!buffer || bufferChars == 0)
        return error;
    bool found = false;
    const std::wstring text = LastErrorText(error, found);
    const size_t count = std::min<size_t>(text.size(), bufferChars - 1);
    std::wmemcpy(buffer, text.c_str(), count);
    buffer[count] = L'\0';
    return error;
}

void InstallResourceStringLoader() { SetResourceStringLoader(&LoadStringW); }

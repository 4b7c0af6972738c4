#include "imageview/opendialog/ImageOpenDialog.h"

#include "framework/comdlg/FileDialog.h"
#include "framework/res/Resources.h"
#include "framework/user/Cursors.h"
#include "framework/comctl/Controls.h"
#include "framework/user/Dialog.h"
#include "framework/user/Window.h"
#include "framework/win/FileDialogRecords.h"
#include "framework/win/Messages.h"
#include "framework/win/Styles.h"
#include "imagesource/image/Image.h"
#include "imageview/opendialog/OpenDialogFilters.h"
#include "imageview/opendialog/OpenDialogSelection.h"
#include "imageview/opendialog/OpenPreview.h"
#include "imageview/view/ImageView.h"
#include "plugins/manager/PlugInManager.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

constexpr UINT IDS_OPEN_TITLE = 3205;
constexpr UINT IDS_ALL_FILES = 3206;
constexpr UINT IDS_SEQUENCES = 3207;
constexpr UINT IDD_OPEN_PREVIEW = 3222;
constexpr DWORD kFileBufferChars = 65535;
constexpr int kFilterChars = 10000;

std::atomic<const PlugInManager*> g_plugIns{nullptr};

struct LastFolder {
    std::mutex lock;
    std::wstring folder;
};

LastFolder& LastOpenFolder()
{
    static LastFolder last;
    return last;
}

std::wstring PlugInFilter(HINSTANCE module, bool perFormat)
{
    const PlugInManager* manager = g_plugIns.load();
    if (!manager)
        return {};
    std::wstring buffer(kFilterChars, L'\0');
    const int written = manager->BuildOpenFilter(module, buffer.data(), kFilterChars, perFormat);
    // Keep the entries with their zeros, without the list's final one.
    buffer.resize(written > 0 ? static_cast<size_t>(written) : 0);
    while (buffer.size() >= 2 && buffer[buffer.size() - 1] == L'\0' && buffer[buffer.size() - 2] == L'\0')
        buffer.pop_back();
    return buffer;
}

bool HasPreviewTemplate(HINSTANCE module)
{
    return FindResourceW(module, MAKEINTRESOURCEW(IDD_OPEN_PREVIEW), RT_DIALOG) != nullptr;
}

// The dialog's result up to the empty string that ends it.
std::wstring ResultText(const std::vector<wchar_t>& buffer)
{
    size_t end = 0;
    while (end + 1 < buffer.size() && !(buffer[end] == L'\0' && (end == 0 || buffer[end - 1] == L'\0')))
        ++end;
    return std::wstring(buffer.data(), end);
}

bool OpensAsImage(const std::wstring& path)
{
    std::shared_ptr<Image> image = MakeImageForPath(path);
    return image && image->EnsureOpen();
}

} // namespace

ImageOpenDialog::ImageOpenDialog() = default;
ImageOpenDialog::~ImageOpenDialog() = default;

void ImageOpenDialog::SetPlugInManager(const PlugInManager* manager)
{
    g_plugIns.store(manager);
}

std::shared_ptr<Image> MakeImageForPath(const std::wstring& path)
{
    return Image::CreateFromFile(path);
}

std::wstring GetLastOpenFolder()
{
    LastFolder& last = LastOpenFolder();
    std::lock_guard guard(last.lock);
    return last.folder;
}

int ImageOpenDialog::Run()
{
    paths_.clear();
    skipped_ = false;
    std::vector<wchar_t> file(kFileBufferChars, L'\0');
    if (!initialPath.empty()) {
        const std::wstring name = std::filesystem::path(initialPath).filename().wstring();
        name.copy(file.data(), std::min<size_t>(name.size(), kFileBufferChars - 2));
    }
    OpenPreviewState& state = CurrentOpenPreview();
    state.preview = preview;
    state.gamma = previewGamma;
    state.option = previewOption;
    state.extraCheckBox = extraCheckBox;
    state.module = module;

    std::wstring folder = initialDirectory;
    if (!initialPath.empty())
        folder = std::filesystem::path(initialPath).parent_path().wstring();
    if (folder.empty())
        folder = GetLastOpenFolder();
    LoadStringW(module, IDS_OPEN_TITLE, titleBuffer, 40);
    std::error_code error;
    const std::filesystem::path previousDirectory = std::filesystem::current_path(error);
    if (!folder.empty())
        std::filesystem::current_path(folder, error);

    OpenDialogFilterEntries entries;
    entries.allFiles = LoadResourceString(IDS_ALL_FILES, module);
    entries.combined = PlugInFilter(module, false);
    entries.sequences = LoadResourceString(IDS_SEQUENCES, module);
    entries.singleFormats = PlugInFilter(module, true);
    const OpenDialogFilterList filters = BuildOpenDialogFilterList(entries, offerSequences != FALSE);

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.hInstance = module;
    ofn.lpstrFilter = filters.text.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(
        InitialOpenFilterIndex(rememberedFilter, filters.hasCombined, offerSequences != FALSE));
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = kFileBufferChars;
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = titleBuffer[0] ? titleBuffer : nullptr;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLESIZING;
    // The preview pane comes from the language module; without its
    // template the dialog runs without one.
    if (HasPreviewTemplate(module)) {
        ofn.Flags |= OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
        ofn.lpfnHook = OpenPreviewHookProc;
        ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_OPEN_PREVIEW);
        ofn.lCustData = reinterpret_cast<LPARAM>(this);
    }
    if (multiSelect)
        ofn.Flags |= OFN_ALLOWMULTISELECT;

    BOOL chosen = GetOpenFileNameW(&ofn);
    if (!chosen && CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
        file[0] = L'\0';
        chosen = GetOpenFileNameW(&ofn);
    }
    if (!previousDirectory.empty())
        std::filesystem::current_path(previousDirectory, error);
    if (!chosen) {
        preview = state.preview;
        return 0;
    }
    rememberedFilter = static_cast<int>(ofn.nFilterIndex) - 1;
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_WAIT)));
    OpenDialogSelection selection = CollectOpenDialogSelection(ResultText(file), offerSequences != FALSE, OpensAsImage);
    paths_ = std::move(selection.paths);
    skipped_ = selection.skipped;
    if (!paths_.empty()) {
        LastFolder& last = LastOpenFolder();
        std::lock_guard guard(last.lock);
        last.folder = std::filesystem::path(paths_.front()).parent_path().wstring();
    }
    SetCursor(previous ? previous : LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
    preview = state.preview;
    extraCheckBox = state.extraCheckBox;
    return paths_.empty() ? 0 : 1;
}

UINT_PTR OpenPreviewHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    OpenPreviewState& state = CurrentOpenPreview();
    switch (message) {
    case WM_INITDIALOG:
        state.image.reset();
        state.view = std::make_unique<ImageView>(state.module, GetDlgItem(dialog, IDC_PREVIEW_AREA));
        SetWindowLongPtrW(dialog, GWLP_USERDATA, lParam);
        CheckDlgButton(dialog, IDC_PREVIEW_CHECK, state.preview ? BST_CHECKED : BST_UNCHECKED);
        if (state.extraCheckBox & 1) {
            ShowWindow(GetDlgItem(dialog, IDC_EXTRA_CHECK), SW_SHOW);
            state.extraCheckBox = 0;
        }
        return 1;
    case WM_NOTIFY:
        return static_cast<UINT_PTR>(OnOpenDialogNotify(dialog, reinterpret_cast<const NMHDR*>(lParam)));
    case WM_COMMAND:
        if (HIWORD(wParam) != 0)
            return 0;
        if (LOWORD(wParam) == IDC_PREVIEW_CHECK) {
            state.preview = IsDlgButtonChecked(dialog, IDC_PREVIEW_CHECK) == BST_CHECKED;
            ShowWindow(GetDlgItem(dialog, IDC_PREVIEW_AREA), state.preview ? SW_SHOW : SW_HIDE);
            LayoutOpenPreview(dialog);
            return 1;
        }
        if (LOWORD(wParam) == IDC_EXTRA_CHECK) {
            state.extraCheckBox = IsDlgButtonChecked(dialog, IDC_EXTRA_CHECK) == BST_CHECKED ? 1 : 0;
            return 1;
        }
        return 0;
    case WM_DESTROY:
        state.view.reset();
        state.image.reset();
        return 1;
    default:
        return 0;
    }
}

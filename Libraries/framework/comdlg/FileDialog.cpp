#include "framework/comdlg/FileDialog.h"

#include "framework/comctl/Controls.h"
#include "framework/res/ChildDialogTemplate.h"
#include "framework/res/DialogTemplateBuilder.h"
#include "framework/user/Dialog.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/user/WindowEntry.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kPaneId = 0x0460;
constexpr int kCheckRow = 20; // pixels under the file widget for the read-only box
thread_local DWORD t_lastError = 0;

struct FileDialogRun;
thread_local FileDialogRun* t_creatingChild = nullptr;

// One filter entry: what the user sees and the patterns.
struct Filter {
    std::wstring description;
    std::wstring patterns;
};

std::vector<Filter> ParseFilters(LPCWSTR list)
{
    std::vector<Filter> filters;
    if (!list)
        return filters;
    // Pairs of NUL-terminated strings; an empty description ends the list.
    for (const wchar_t* p = list; *p;) {
        Filter f;
        f.description = p;
        p += f.description.size() + 1;
        f.patterns = p;
        p += f.patterns.size() + 1;
        filters.push_back(std::move(f));
    }
    return filters;
}

// Qt reads the patterns from the last parentheses of a name filter.
QString NameFilterOf(const Filter& f)
{
    QString patterns = QString::fromStdWString(f.patterns);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return QString::fromStdWString(f.description) + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
}

class FileWidget;

struct FileDialogRun {
    OPENFILENAMEW* ofn = nullptr;
    bool save = false;
    HWND dialog = nullptr;
    HWND child = nullptr;
    QPointer<FileWidget> widget;
    std::vector<Filter> filters;
    QStringList nameFilters;
    std::wstring current; // the file the selection rests on
    std::vector<std::wstring> chosen;
    DWORD filterIndex = 1;
    bool readOnly = false;
    std::wstring defaultExtension;
};

FileDialogRun* RunOf(HWND dialog)
{
    return dialog ? reinterpret_cast<FileDialogRun*>(GetWindowLongPtrW(dialog, DWLP_USER)) : nullptr;
}

// Sends a CDN_ notice to the hook's dialog; its answer.
LRESULT NotifyChild(FileDialogRun& run, UINT code)
{
    if (!run.child || !IsWindow(run.child))
        return 0;
    OFNOTIFYW notice{{run.dialog, 0, code}, run.ofn, run.current.empty() ? nullptr : run.current.data()};
    return SendMessageW(run.child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
}

class FileWidget final : public QFileDialog {
public:
    FileWidget(QWidget* parent, FileDialogRun* run) : QFileDialog(parent), m_run(run)
    {
        // A dialog is a window of its own unless told otherwise; this one
        // lies inside the common dialog.
        setWindowFlags(Qt::Widget);
    }
    void Forget() { m_run = nullptr; }

    void accept() override
    {
        if (!m_run)
            return;
        const QStringList files = selectedFiles();
        if (!files.isEmpty())
            m_run->current = files.front().toStdWString();
        // The hook may refuse the file; the dialog then stays open.
        if (NotifyChild(*m_run, CDN_FILEOK) != 0 || !m_run)
            return;
        QFileDialog::accept();
    }

private:
    FileDialogRun* m_run;
};

INT_PTR HookTrampoline(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    FileDialogRun* run = t_creatingChild ? t_creatingChild : RunOf(GetParent(hwnd));
    if (!run || !(run->ofn->Flags & OFN_ENABLEHOOK) || !run->ofn->lpfnHook)
        return FALSE;
    return static_cast<INT_PTR>(run->ofn->lpfnHook(hwnd, message, wParam, lParam));
}

void Layout(FileDialogRun& run)
{
    RECT client;
    GetClientRect(run.dialog, &client);
    int childHeight = 0;
    if (run.child) {
        RECT r;
        GetWindowRect(run.child, &r);
        childHeight = r.bottom - r.top;
    }
    const bool checkShown = !(run.ofn->Flags & OFN_HIDEREADONLY) && !run.save;
    const int paneHeight = std::max<int>(client.bottom - childHeight - (checkShown ? kCheckRow : 0), 50);
    HWND pane = GetDlgItem(run.dialog, kPaneId);
    MoveWindow(pane, 0, 0, client.right, paneHeight, TRUE);
    if (run.widget)
        run.widget->setGeometry(0, 0, client.right, paneHeight);
    if (HWND check = GetDlgItem(run.dialog, chx1))
        MoveWindow(check, 8, paneHeight + 2, std::min<int>(200, client.right - 16), kCheckRow - 4, TRUE);
    if (run.child)
        MoveWindow(run.child, 0, client.bottom - childHeight, client.right, childHeight, TRUE);
}

void Configure(FileDialogRun& run, FileWidget& w)
{
    const OPENFILENAMEW& ofn = *run.ofn;
    w.setOption(QFileDialog::DontUseNativeDialog, true);
    w.setAcceptMode(run.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    const bool multi = (ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
    if (run.save)
        w.setFileMode(QFileDialog::AnyFile);
    else if (multi)
        w.setFileMode(QFileDialog::ExistingFiles);
    else
        w.setFileMode((ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    w.setOption(QFileDialog::DontConfirmOverwrite, !(ofn.Flags & OFN_OVERWRITEPROMPT));
    if (ofn.Flags & OFN_FORCESHOWHIDDEN)
        w.setFilter(w.filter() | QDir::Hidden);
    if (!run.nameFilters.isEmpty()) {
        w.setNameFilters(run.nameFilters);
        const int index = std::clamp<int>(static_cast<int>(ofn.nFilterIndex), 1, static_cast<int>(run.nameFilters.size()));
        w.selectNameFilter(run.nameFilters[index - 1]);
        run.filterIndex = static_cast<DWORD>(index);
    }
    if (ofn.lpstrDefExt && *ofn.lpstrDefExt) {
        std::wstring ext = ofn.lpstrDefExt;
        ext.erase(0, ext.find_first_not_of(L"*."));
        run.defaultExtension = ext;
        w.setDefaultSuffix(QString::fromStdWString(ext));
    }
    // The initial name, unless it is a pattern; its folder, unless the
    // caller names one.
    const std::wstring initial = ofn.lpstrFile ? std::wstring(ofn.lpstrFile) : std::wstring();
    const bool pattern = initial.find_first_of(L"*?") != std::wstring::npos;
    QString folder;
    if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir)
        folder = QString::fromStdWString(ofn.lpstrInitialDir);
    else if (!initial.empty() && !pattern && initial.find(L'/') != std::wstring::npos)
        folder = QFileInfo(QString::fromStdWString(initial)).absolutePath();
    if (!folder.isEmpty())
        w.setDirectory(folder);
    if (!initial.empty() && !pattern)
        w.selectFile(QFileInfo(QString::fromStdWString(initial)).fileName());

    QObject::connect(&w, &QFileDialog::currentChanged, &w, [&run](const QString& path) {
        run.current = path.toStdWString();
        NotifyChild(run, CDN_SELCHANGE);
    });
    QObject::connect(&w, &QFileDialog::directoryEntered, &w, [&run](const QString&) {
        NotifyChild(run, CDN_FOLDERCHANGE);
    });
    QObject::connect(&w, &QFileDialog::filterSelected, &w, [&run](const QString& filter) {
        run.filterIndex = static_cast<DWORD>(std::max<qsizetype>(run.nameFilters.indexOf(filter), 0) + 1);
        NotifyChild(run, CDN_TYPECHANGE);
    });
    QObject::connect(&w, &QFileDialog::finished, &w, [&run](int result) {
        if (result == QDialog::Accepted)
            for (const QString& file : run.widget->selectedFiles())
                run.chosen.push_back(file.toStdWString());
        run.readOnly = IsDlgButtonChecked(run.dialog, chx1) == BST_CHECKED;
        EndDialog(run.dialog, result == QDialog::Accepted ? IDOK : IDCANCEL);
    });
}

HWND CreateChild(FileDialogRun& run)
{
    OPENFILENAMEW& ofn = *run.ofn;
    std::vector<BYTE> bytes;
    if ((ofn.Flags & OFN_ENABLETEMPLATE) && ofn.lpTemplateName) {
        auto child = LoadChildDialogTemplate(static_cast<HMODULE>(ofn.hInstance), ofn.lpTemplateName);
        if (!child)
            return nullptr;
        bytes = std::move(child->bytes);
    } else if (ofn.Flags & OFN_ENABLEHOOK) {
        // A hook without a template gets an empty part of its own.
        DialogTemplateBuilder empty(WS_CHILD | DS_CONTROL | DS_SETFONT, 0, 0, 0, 0, 0, L"", 8, L"MS Shell Dlg");
        bytes = empty.Bytes();
    } else {
        return nullptr;
    }
    t_creatingChild = &run;
    HWND child = CreateDialogFromTemplate(bytes.data(), bytes.size(), run.dialog, &HookTrampoline,
                                          reinterpret_cast<LPARAM>(&ofn));
    t_creatingChild = nullptr;
    return child;
}

LRESULT Answer(HWND dialog, LRESULT value)
{
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, value);
    return TRUE;
}

// Copies text into a caller's buffer as CDM_ answers do: the length with
// its NUL, or the negative size needed.
LRESULT CopyOut(const std::wstring& text, WPARAM capacity, LPARAM buffer)
{
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    const size_t needed = text.size() + 1;
    if (!out || capacity < needed)
        return -static_cast<LRESULT>(needed);
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = L'\0';
    return static_cast<LRESULT>(needed);
}

std::wstring CurrentPath(const FileDialogRun& run)
{
    if (!run.current.empty())
        return run.current;
    if (run.widget && !run.widget->selectedFiles().isEmpty())
        return run.widget->selectedFiles().front().toStdWString();
    return {};
}

INT_PTR CommonDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    FileDialogRun* run = RunOf(hwnd);
    switch (message) {
    case WM_INITDIALOG: {
        run = reinterpret_cast<FileDialogRun*>(lParam);
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        run->dialog = hwnd;
        auto pane = WindowTable::Find(GetDlgItem(hwnd, kPaneId));
        if (!pane || !pane->host) {
            t_lastError = CDERR_INITIALIZATION;
            EndDialog(hwnd, -1);
            return FALSE;
        }
        run->widget = new FileWidget(pane->host.data(), run);
        Configure(*run, *run->widget);
        CheckDlgButton(hwnd, chx1, (run->ofn->Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
        run->child = CreateChild(*run);
        if ((run->ofn->Flags & OFN_ENABLETEMPLATE) && !run->child) {
            t_lastError = CDERR_NOTEMPLATE;
            EndDialog(hwnd, -1);
            return FALSE;
        }
        Layout(*run);
        run->widget->show();
        if (run->child)
            ShowWindow(run->child, SW_SHOW);
        NotifyChild(*run, CDN_INITDONE);
        if (run->widget)
            run->widget->setFocus();
        return FALSE;
    }
    case WM_SIZE:
        if (run)
            Layout(*run);
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL && run && run->widget) {
            run->widget->reject();
            return TRUE;
        }
        return FALSE;
    case CDM_GETFILEPATH:
        return run ? Answer(hwnd, CopyOut(CurrentPath(*run), wParam, lParam)) : FALSE;
    case CDM_GETSPEC:
        return run ? Answer(hwnd, CopyOut(QFileInfo(QString::fromStdWString(CurrentPath(*run))).fileName().toStdWString(),
                                          wParam, lParam))
                   : FALSE;
    case CDM_GETFOLDERPATH:
        return run && run->widget
                   ? Answer(hwnd, CopyOut(run->widget->directory().absolutePath().toStdWString(), wParam, lParam))
                   : FALSE;
    case CDM_SETCONTROLTEXT:
        if (run && run->widget && (wParam == IDOK || wParam == IDCANCEL)) {
            run->widget->setLabelText(wParam == IDOK ? QFileDialog::Accept : QFileDialog::Reject,
                                      QString::fromWCharArray(reinterpret_cast<LPCWSTR>(lParam)));
        } else {
            SetDlgItemTextW(hwnd, static_cast<int>(wParam), reinterpret_cast<LPCWSTR>(lParam));
        }
        return Answer(hwnd, 0);
    case CDM_HIDECONTROL:
        ShowWindow(GetDlgItem(hwnd, static_cast<int>(wParam)), SW_HIDE);
        return Answer(hwnd, 0);
    case CDM_SETDEFEXT:
        if (run && run->widget && lParam)
            run->widget->setDefaultSuffix(QString::fromWCharArray(reinterpret_cast<LPCWSTR>(lParam)));
        return Answer(hwnd, 0);
    case WM_DESTROY:
        if (run && run->widget) {
            run->widget->Forget();
            run->widget->disconnect();
            run->widget->hide();
            run->widget->deleteLater();
        }
        return FALSE;
    default:
        return FALSE;
    }
}

std::vector<BYTE> CommonDialogTemplate(const FileDialogRun& run)
{
    const OPENFILENAMEW& ofn = *run.ofn;
    DWORD style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    if (ofn.Flags & OFN_ENABLESIZING)
        style |= WS_THICKFRAME;
    const std::wstring title = ofn.lpstrTitle && *ofn.lpstrTitle ? ofn.lpstrTitle : (run.save ? L"Save As" : L"Open");
    DialogTemplateBuilder builder(style, 0, 0, 0, 330, 220, title, 8, L"MS Shell Dlg");
    builder.AddItem(WS_CHILD | WS_VISIBLE, 0, 0, 0, 330, 200, kPaneId, 0x82, L"", L"");
    const bool checkShown = !(ofn.Flags & OFN_HIDEREADONLY) && !run.save;
    builder.AddItem(WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX | (checkShown ? WS_VISIBLE : 0), 0, 7, 204, 120, 10, chx1,
                    0x80, L"", L"Open as &read-only");
    return builder.Bytes();
}

// Writes the chosen files into the caller's record; FALSE when its buffer
// is too small (the first character then holds the size needed).
BOOL WriteResult(FileDialogRun& run)
{
    OPENFILENAMEW& ofn = *run.ofn;
    if (run.chosen.empty())
        return FALSE;
    std::wstring out;
    std::wstring first = run.chosen.front();
    const size_t slash = first.rfind(L'/');
    if (run.chosen.size() > 1) {
        const std::wstring folder = slash == std::wstring::npos ? std::wstring() : first.substr(0, slash == 0 ? 1 : slash);
        out = folder;
        out.push_back(L'\0');
        for (const std::wstring& path : run.chosen) {
            const size_t s = path.rfind(L'/');
            out += s == std::wstring::npos ? path : path.substr(s + 1);
            out.push_back(L'\0');
        }
        ofn.nFileOffset = static_cast<WORD>(std::min<size_t>(folder.size() + 1, 0xFFFF));
        ofn.nFileExtension = 0;
    } else {
        out = first;
        const size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
        const size_t dot = first.rfind(L'.');
        ofn.nFileOffset = static_cast<WORD>(std::min<size_t>(nameStart, 0xFFFF));
        ofn.nFileExtension = dot == std::wstring::npos || dot < nameStart ? 0 : static_cast<WORD>(std::min<size_t>(dot + 1, 0xFFFF));
    }
    out.push_back(L'\0');
    if (out.size() > ofn.nMaxFile) {
        t_lastError = FNERR_BUFFERTOOSMALL;
        if (ofn.nMaxFile >= 1)
            ofn.lpstrFile[0] = static_cast<wchar_t>(std::min<size_t>(out.size(), 0xFFFF));
        return FALSE;
    }
    std::copy(out.begin(), out.end(), ofn.lpstrFile);
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0 && run.chosen.size() == 1) {
        const std::wstring name = first.substr(ofn.nFileOffset);
        const size_t n = std::min<size_t>(name.size(), ofn.nMaxFileTitle - 1);
        std::copy_n(name.begin(), n, ofn.lpstrFileTitle);
        ofn.lpstrFileTitle[n] = L'\0';
    }
    ofn.nFilterIndex = run.filterIndex;
    ofn.Flags &= ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
    if (run.readOnly)
        ofn.Flags |= OFN_READONLY;
    if (!run.defaultExtension.empty() && run.chosen.size() == 1) {
        const std::wstring ext = ofn.nFileExtension ? first.substr(ofn.nFileExtension) : std::wstring();
        if (QString::fromStdWString(ext).compare(QString::fromStdWString(run.defaultExtension), Qt::CaseInsensitive) != 0)
            ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    }
    return TRUE;
}

BOOL RunFileDialog(OPENFILENAMEW* ofn, bool save)
{
    t_lastError = 0;
    if (!ofn || (ofn->lStructSize != sizeof(OPENFILENAMEW) && ofn->lStructSize != OPENFILENAME_SIZE_VERSION_400W)) {
        t_lastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        t_lastError = CDERR_INITIALIZATION;
        return FALSE;
    }
    RegisterControlClasses();
    FileDialogRun run;
    run.ofn = ofn;
    run.save = save;
    run.filters = ParseFilters(ofn->lpstrFilter);
    for (const Filter& f : run.filters)
        run.nameFilters.push_back(NameFilterOf(f));
    const std::vector<BYTE> bytes = CommonDialogTemplate(run);
    const INT_PTR result = DialogBoxFromTemplate(bytes.data(), bytes.size(), ofn->hwndOwner, &CommonDialogProc,
                                                 reinterpret_cast<LPARAM>(&run));
    if (result != IDOK)
        return FALSE;
    return WriteResult(run);
}

} // namespace

BOOL GetOpenFileNameW(OPENFILENAMEW* ofn) { return RunFileDialog(ofn, false); }
BOOL GetSaveFileNameW(OPENFILENAMEW* ofn) { return RunFileDialog(ofn, true); }
DWORD CommDlgExtendedError() { return t_lastError; }

QFileDialog* FileDialogWidgetOf(HWND commonDialog)
{
    if (!IsWindow(commonDialog) || GetWindowLongPtrW(commonDialog, DWLP_DLGPROC) !=
                                       reinterpret_cast<LONG_PTR>(&CommonDialogProc))
        return nullptr;
    FileDialogRun* run = RunOf(commonDialog);
    return run ? run->widget.data() : nullptr;
}

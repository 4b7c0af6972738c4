#include "TestSupport.h"

#include "framework/afx/CFileDialog.h"
#include "framework/comctl/Controls.h"
#include "framework/comdlg/FileDialog.h"
#include "framework/user/Dialog.h"
#include "framework/res/Resources.h"
#include "testing/ScopedTempDir.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr UINT WM_TEST_STEP = WM_APP + 41;

// The user's OK in the file widget (a slot, protected in the class).
void Accept(QFileDialog* files) { QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection); }

struct DialogResources {
    HMODULE module = LoadResourceModule(PIXORY_SHEET_TEST_RESOURCES);
    DialogResources() { RegisterResourceModule(module); }
    ~DialogResources()
    {
        UnregisterResourceModule(module);
        FreeResourceModule(module);
    }
};

struct PictureFolder {
    testing_support::ScopedTempDir dir;
    PictureFolder()
    {
        for (const char* name : {"a.jpg", "b.png", "notes.txt"})
            std::ofstream(dir / name) << "x";
    }
    std::wstring Path(const char* name) const { return (dir / name).wstring(); }
};

// Its own part of the dialog shows the file the selection rests on, as an
// image preview would, and refuses the first choice it is offered.
class CPreviewFileDialog : public CFileDialog {
    DECLARE_MESSAGE_MAP()
public:
    CPreviewFileDialog()
        : CFileDialog(TRUE, L"jpg", nullptr, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                      L"Pictures (*.jpg, *.png)|*.jpg;*.png|All files|*.*||")
    {
        SetTemplate(7330);
    }
    std::vector<std::string> events;
    std::vector<std::function<void(CPreviewFileDialog&)>> steps;
    size_t next = 0;
    int refusals = 1;

    BOOL OnInitDialog() override
    {
        CFileDialog::OnInitDialog();
        events.push_back("init");
        SetDlgItemText(7332, L"(nothing to show)");
        return TRUE;
    }
    void OnInitDone() override
    {
        events.push_back("initdone");
        PostMessage(WM_TEST_STEP);
    }
    void OnFileNameChange() override
    {
        events.push_back("selchange");
        SetDlgItemText(7331, GetFileName().GetString());
    }
    BOOL OnFileNameOK() override
    {
        events.push_back("fileok");
        return refusals-- > 0;
    }
    LRESULT OnStep(WPARAM, LPARAM)
    {
        if (next < steps.size()) {
            steps[next++](*this);
            if (::IsWindow(m_hWnd))
                PostMessage(WM_TEST_STEP);
        }
        return 0;
    }
    QFileDialog* Files() const { return FileDialogWidgetOf(::GetParent(m_hWnd)); }
    void Type(const QString& text) const { Files()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(text); }
};

BEGIN_MESSAGE_MAP(CPreviewFileDialog, CFileDialog)
    ON_MESSAGE(WM_TEST_STEP, OnStep)
END_MESSAGE_MAP()

struct FileDialogTest : ::testing::Test {
    Watchdog watchdog;
    DialogResources resources;
    PictureFolder folder;
    FileDialogTest() { TestApplication(); }
};

} // namespace

TEST_F(FileDialogTest, ASubclassFillsItsPreviewAndMayRefuseTheChoice)
{
    CPreviewFileDialog dialog;
    const std::wstring start = folder.dir.Path().wstring();
    dialog.m_ofn.lpstrInitialDir = start.c_str();
    dialog.steps = {
        [&](CPreviewFileDialog& d) {
            QFileDialog* files = d.Files();
            ASSERT_TRUE(files);
            EXPECT_EQ(files->nameFilters(), (QStringList{QStringLiteral("Pictures (*.jpg, *.png) (*.jpg *.png)"),
                                                         QStringLiteral("All files (*.*)")}));
            EXPECT_EQ(files->directory().absolutePath().toStdWString(), start);
            EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFiles);
            // The dialog's own part lies below the files, inside the common dialog.
            HWND common = ::GetParent(d.m_hWnd);
            EXPECT_TRUE(::GetDlgItem(common, chx1)); // the read-only box of the common dialog
            EXPECT_EQ(d.GetParent()->m_hWnd, common);
            EXPECT_FALSE(files->isWindow()); // shown inside the common dialog, not beside it
            EXPECT_TRUE(files->isVisible());
            // The user moves onto a picture: the preview follows.
            emit files->currentChanged(QString::fromStdWString(folder.Path("a.jpg")));
            EXPECT_EQ(WindowTextOf(::GetDlgItem(d.m_hWnd, 7331)), L"a.jpg");
            EXPECT_EQ(std::wstring(d.GetPathName().GetString()), folder.Path("a.jpg"));
            EXPECT_EQ(std::wstring(d.GetFolderPath().GetString()), start);
        },
        [&](CPreviewFileDialog& d) {
            d.Type(QStringLiteral("\"a.jpg\" \"b.png\""));
            Accept(d.Files()); // refused by the subclass: the dialog stays
            EXPECT_TRUE(::IsWindowVisible(::GetParent(d.m_hWnd)));
        },
        [&](CPreviewFileDialog& d) { Accept(d.Files()); },
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.events,
              (std::vector<std::string>{"init", "initdone", "selchange", "fileok", "fileok"}));
    std::set<std::wstring> chosen;
    for (POSITION p = dialog.GetStartPosition(); p;)
        chosen.insert(dialog.GetNextPathName(p).GetString());
    EXPECT_EQ(chosen, (std::set<std::wstring>{folder.Path("a.jpg"), folder.Path("b.png")}));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

namespace {

// A raw hook that plays the user once the dialog is ready.
std::function<void(HWND common)> g_whenReady;
UINT_PTR ReadyHook(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE) {
        HWND common = ::GetParent(hwnd);
        QTimer::singleShot(0, [common] { g_whenReady(common); });
    }
    return 0;
}

OPENFILENAMEW Describe(wchar_t* buffer, DWORD capacity, const std::wstring& folder)
{
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = capacity;
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrFilter = L"Pictures\0*.jpg;*.png\0Text\0*.txt\0";
    ofn.nFilterIndex = 2;
    ofn.lpstrDefExt = L"jpg";
    ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_FILEMUSTEXIST;
    ofn.lpfnHook = &ReadyHook;
    return ofn;
}

} // namespace

TEST_F(FileDialogTest, TheRecordComesBackFilledOrTheFailureIsSaid)
{
    const std::wstring start = folder.dir.Path().wstring();
    wchar_t buffer[260] = {};

    // One file: the full path with the offsets of its name and extension.
    OPENFILENAMEW ofn = Describe(buffer, 260, start);
    g_whenReady = [](HWND common) {
        QFileDialog* files = FileDialogWidgetOf(common);
        EXPECT_EQ(files->selectedNameFilter(), QStringLiteral("Text (*.txt)"));
        CheckDlgButton(common, chx1, BST_CHECKED);
        files->selectFile(QStringLiteral("notes.txt"));
        Accept(files);
    };
    ASSERT_TRUE(GetOpenFileNameW(&ofn));
    const std::wstring path = folder.Path("notes.txt");
    EXPECT_EQ(std::wstring(buffer), path);
    EXPECT_EQ(ofn.nFileOffset, path.rfind(L'/') + 1);
    EXPECT_EQ(std::wstring(buffer + ofn.nFileExtension), L"txt");
    EXPECT_EQ(ofn.nFilterIndex, 2u);
    EXPECT_TRUE(ofn.Flags & OFN_READONLY);
    EXPECT_TRUE(ofn.Flags & OFN_EXTENSIONDIFFERENT);

    // Cancelled: FALSE without an error.
    g_whenReady = [](HWND common) { SendMessageW(common, WM_COMMAND, IDCANCEL, 0); };
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    // A buffer too small for the path: FALSE, and the size needed.
    wchar_t small[8] = {};
    OPENFILENAMEW tight = Describe(small, 8, start);
    g_whenReady = [](HWND common) {
        FileDialogWidgetOf(common)->selectFile(QStringLiteral("notes.txt"));
        Accept(FileDialogWidgetOf(common));
    };
    EXPECT_FALSE(GetOpenFileNameW(&tight));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    EXPECT_EQ(static_cast<size_t>(small[0]), path.size() + 1);

    // A record of a size no caller uses is refused before anything shows.
    OPENFILENAMEW wrong = Describe(buffer, 260, start);
    wrong.lStructSize = 100;
    EXPECT_FALSE(GetOpenFileNameW(&wrong));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);

    // Saving: the default extension is added to a bare name.
    buffer[0] = L'\0';
    OPENFILENAMEW save = Describe(buffer, 260, start);
    save.nFilterIndex = 1;
    save.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_OVERWRITEPROMPT;
    g_whenReady = [](HWND common) {
        FileDialogWidgetOf(common)->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("copy"));
        Accept(FileDialogWidgetOf(common));
    };
    ASSERT_TRUE(GetSaveFileNameW(&save));
    EXPECT_EQ(std::wstring(buffer), folder.Path("copy.jpg"));
    EXPECT_FALSE(save.Flags & OFN_EXTENSIONDIFFERENT);
    g_whenReady = nullptr;
}

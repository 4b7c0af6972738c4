#include "TestSupport.h"

#include "framework/afx/CDataExchange.h"
#include "framework/afx/CFileDialog.h"
#include "framework/afx/CPropertySheet.h"
#include "framework/afx/CTabCtrl.h"
#include "framework/comdlg/FileDialog.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/res/Resources.h"
#include "framework/user/WindowEntry.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <fstream>

// Not checks: scripts/screenshot-sheets.sh runs these on a virtual X screen
// and keeps the grabs (PNG files in $PIXORY_SCREENSHOT_DIR) of a tab
// control, a wizard page with its header band and a file dialog whose own
// part shows a preview of the selected file.
namespace {

constexpr UINT WM_GRAB = WM_APP + 60;

QString ShotPath(const char* name)
{
    return QDir(qEnvironmentVariable("PIXORY_SCREENSHOT_DIR", QDir::tempPath())).filePath(name);
}

void Save(HWND hwnd, const char* name)
{
    auto e = WindowTable::Find(hwnd);
    if (e && e->host)
        e->host->grab().save(ShotPath(name));
}

// Lets the window paint for a while before it is grabbed.
void Settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct ShotResources {
    HMODULE module = LoadResourceModule(PIXORY_SHEET_TEST_RESOURCES);
    ShotResources() { RegisterResourceModule(module); }
    ~ShotResources()
    {
        UnregisterResourceModule(module);
        FreeResourceModule(module);
    }
};

class CGrabbedWizard : public CPropertySheet {
    DECLARE_MESSAGE_MAP()
public:
    using CPropertySheet::CPropertySheet;
    BOOL OnInitDialog() override
    {
        CPropertySheet::OnInitDialog();
        ::SetWindowPos(m_hWnd, nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        PostMessage(WM_GRAB);
        return TRUE;
    }
    LRESULT OnGrab(WPARAM, LPARAM)
    {
        Settle(1500);
        Save(m_hWnd, "wizard.png");
        PressButton(PSBTN_CANCEL);
        return 0;
    }
};

BEGIN_MESSAGE_MAP(CGrabbedWizard, CPropertySheet)
    ON_MESSAGE(WM_GRAB, OnGrab)
END_MESSAGE_MAP()

class CNamePage : public CPropertyPage {
public:
    CNamePage() : CPropertyPage(7300, 7405, 7401, 7402) {}
    CString name = L"Imogen Cunningham";
    int remember = 1;
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, 7301, name);
        DDX_Check(dx, 7302, remember);
    }
    BOOL OnSetActive() override
    {
        static_cast<CPropertySheet*>(GetParent())->SetWizardButtons(PSWIZB_NEXT);
        return CPropertyPage::OnSetActive();
    }
};

class CPreviewDialog : public CFileDialog {
    DECLARE_MESSAGE_MAP()
public:
    explicit CPreviewDialog(const std::wstring& folder)
        : CFileDialog(TRUE, L"jpg", nullptr, OFN_FILEMUSTEXIST, L"Pictures (*.jpg, *.png)|*.jpg;*.png|All files|*.*||"),
          m_folder(folder)
    {
        SetTemplate(7330);
        m_ofn.lpstrInitialDir = m_folder.c_str();
    }
    void OnInitDone() override { PostMessage(WM_GRAB); }
    void OnFileNameChange() override
    {
        SetDlgItemText(7331, GetFileName().GetString());
        SetDlgItemText(7332, L"JPEG image, 4000 x 3000 pixels, 24 bits");
    }
    LRESULT OnGrab(WPARAM, LPARAM)
    {
        HWND common = ::GetParent(m_hWnd);
        ::SetWindowPos(common, nullptr, 30, 30, 640, 440, SWP_NOZORDER);
        QFileDialog* files = FileDialogWidgetOf(common);
        files->selectFile(QStringLiteral("IMG_0042.jpg"));
        emit files->currentChanged(QString::fromStdWString(m_folder + L"/IMG_0042.jpg"));
        Settle(1500);
        Save(common, "filedialog.png");
        ::SendMessageW(common, WM_COMMAND, IDCANCEL, 0);
        return 0;
    }

private:
    std::wstring m_folder;
};

BEGIN_MESSAGE_MAP(CPreviewDialog, CFileDialog)
    ON_MESSAGE(WM_GRAB, OnGrab)
END_MESSAGE_MAP()

} // namespace

TEST(SheetScreenshot, DISABLED_TabControlWizardAndFileDialog)
{
    Watchdog watchdog(std::chrono::seconds(60));
    TestApplication();
    ShotResources resources;

    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Tabs", WS_POPUP | WS_VISIBLE | WS_BORDER, 30, 30, 420, 220, nullptr, nullptr));
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 420, 220}, &host, 3913));
    ::SendMessageW(tabs.m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    for (const wchar_t* text : {L"General", L"Colour", L"Output", L"Metadata"})
        tabs.InsertItem(tabs.GetItemCount(), text);
    tabs.SetCurSel(1);
    Settle(1000);
    Save(host.m_hWnd, "tabcontrol.png");
    host.DestroyWindow();

    CNamePage page;
    CGrabbedWizard wizard(7400u);
    wizard.m_psh.dwFlags |= PSH_WIZARD97 | PSH_HEADER | PSH_USEHBMHEADER;
    std::vector<DWORD> pixels(40 * 40);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (i / 40 + i % 40) % 8 < 4 ? 0x002080E0 : 0x00F0C040;
    HBITMAP header = CreateBitmap(40, 40, 1, 32, pixels.data());
    wizard.m_psh.hbmHeader = header;
    wizard.AddPage(&page);
    wizard.SetWizardMode();
    wizard.DoModal();
    DeleteObject(header);

    testing_support::ScopedTempDir folder;
    for (const char* name : {"IMG_0042.jpg", "IMG_0043.jpg", "Beach.png", "notes.txt"})
        std::ofstream(folder / name) << "x";
    CPreviewDialog dialog(folder.Path().wstring());
    dialog.DoModal();
}

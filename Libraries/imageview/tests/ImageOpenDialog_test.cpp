// The open-image dialog run through the framework's file dialog.
#include "framework/comdlg/FileDialog.h"
#include "framework/gdi/Drawing.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "imageview/opendialog/ImageOpenDialog.h"
#include "imageview/opendialog/OpenPreview.h"
#include "imageview/view/ImageView.h"
#include "imageview/tests/ViewTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include <fstream>

namespace {

std::vector<std::wstring> g_choice;

// Chooses the files in the running dialog as a user would, then accepts.
void ChooseFiles(HWND, UINT, UINT_PTR id, DWORD)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* files = qobject_cast<QFileDialog*>(widget);
        if (!files || !files->isVisible())
            continue;
        KillTimer(nullptr, id);
        QStringList names;
        for (const auto& path : g_choice)
            names << QString::fromStdWString(std::filesystem::path(path).filename().wstring());
        files->setDirectory(QString::fromStdWString(std::filesystem::path(g_choice.front()).parent_path().wstring()));
        files->selectFile(names.size() == 1 ? names.front() : "\"" + names.join("\" \"") + "\"");
        QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
        return;
    }
}

class ImageOpenDialogTest : public view_test::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ImageOpenDialog::SetPlugInManager(manager_.get());
    }
    void TearDown() override
    {
        ImageOpenDialog::SetPlugInManager(nullptr);
        ViewTest::TearDown();
    }
};

} // namespace

TEST_F(ImageOpenDialogTest, ChosenFilesThatOpenAreReturnedAndTheFolderIsRemembered)
{
    Watchdog watchdog(std::chrono::seconds(40));
    const auto image = temp_.Path() / "picture.bmp";
    image_test::WriteFile(image, view_test::PatternBmp(8, 8));
    const auto text = temp_.Path() / "notes.txt";
    std::ofstream(text) << "not an image";
    g_choice = {image.wstring(), text.wstring()};

    ImageOpenDialog dialog;
    dialog.multiSelect = TRUE;
    dialog.rememberedFilter = 2;
    SetTimer(nullptr, 0, 50, ChooseFiles);
    ASSERT_EQ(dialog.Run(), 1);
    EXPECT_EQ(dialog.GetPaths(), std::vector<std::wstring>{image.wstring()});
    EXPECT_TRUE(dialog.SomeFilesSkipped());
    EXPECT_EQ(dialog.rememberedFilter, 0) << "the chosen entry (1, all files) minus 1";
    EXPECT_EQ(GetLastOpenFolder(), temp_.Path().wstring());
}

namespace {

QFileDialog* RunningFileDialog()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* files = qobject_cast<QFileDialog*>(widget); files && files->isVisible())
            return files;
    return nullptr;
}

// What the preview showed once the selected file was decoded.
struct PreviewSeen {
    bool shown = false;
    std::wstring path, format, width, height;
    std::wstring grabFolder;  // non-empty: save a screenshot there
};
PreviewSeen g_seen;

std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, id, text, 64);
    return text;
}

// First selects the file, then waits for the preview, notes it and accepts.
void SelectThenAccept(HWND, UINT, UINT_PTR id, DWORD)
{
    QFileDialog* files = RunningFileDialog();
    if (!files)
        return;
    OpenPreviewState& state = CurrentOpenPreview();
    if (!state.image) {
        const std::filesystem::path path(g_choice.front());
        files->setDirectory(QString::fromStdWString(path.parent_path().wstring()));
        files->selectFile(QString::fromStdWString(path.filename().wstring()));
        // The user moving onto the file, as the file list reports it.
        emit files->currentChanged(QString::fromStdWString(path.wstring()));
        return;
    }
    if (!state.view || !state.image->IsPageDecoded(0) || state.image->IsDecoding())
        return;
    KillTimer(nullptr, id);
    HWND dialog = GetParent(GetParent(state.view->GetWindow()));
    int nameOnly = 0;
    g_seen.shown = IsWindowVisible(state.view->GetWindow()) != FALSE;
    g_seen.path = state.image->GetPath(&nameOnly);
    g_seen.format = ItemText(dialog, IDC_PREVIEW_FORMAT);
    g_seen.width = ItemText(dialog, IDC_PREVIEW_WIDTH);
    g_seen.height = ItemText(dialog, IDC_PREVIEW_HEIGHT);
    if (!g_seen.grabFolder.empty()) {
        InvalidateRect(state.view->GetWindow(), nullptr, FALSE);
        UpdateWindow(state.view->GetWindow());
        SaveWindowGrab(GetParent(dialog), QString::fromStdWString(g_seen.grabFolder), "open-dialog-preview.png");
    }
    QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
}

class OpenPreviewTest : public ImageOpenDialogTest {
protected:
    void SetUp() override
    {
        ImageOpenDialogTest::SetUp();
        module_ = LoadResourceModule(PIXORY_OPEN_PREVIEW_RESOURCES);
        ASSERT_TRUE(module_);
        g_seen = PreviewSeen();
    }
    void TearDown() override
    {
        FreeResourceModule(module_);
        ImageOpenDialogTest::TearDown();
    }
    int RunWithPreview(const std::filesystem::path& image)
    {
        g_choice = {image.wstring()};
        ImageOpenDialog dialog;
        dialog.module = module_;
        dialog.preview = TRUE;
        SetTimer(nullptr, 0, 50, SelectThenAccept);
        const int result = dialog.Run();
        EXPECT_TRUE(dialog.preview) << "the preview flag comes back";
        return result;
    }
    HMODULE module_ = nullptr;
};

} // namespace

TEST_F(OpenPreviewTest, TheSelectedFileIsPreviewedWithItsFormatAndSize)
{
    Watchdog watchdog(std::chrono::seconds(40));
    const auto image = temp_.Path() / "preview.bmp";
    image_test::WriteFile(image, view_test::PatternBmp(120, 80));
    ASSERT_EQ(RunWithPreview(image), 1);
    EXPECT_TRUE(g_seen.shown);
    EXPECT_EQ(g_seen.path, image.wstring());
    EXPECT_EQ(g_seen.format, L"BMP");
    EXPECT_EQ(g_seen.width, L"120");
    EXPECT_EQ(g_seen.height, L"80");
    EXPECT_FALSE(CurrentOpenPreview().view) << "released with the dialog";
}

TEST_F(OpenPreviewTest, DISABLED_Screenshot)
{
    Watchdog watchdog(std::chrono::seconds(40));
    const auto image = temp_.Path() / "preview.bmp";
    image_test::WriteFile(image, view_test::PatternBmp(400, 300));
    g_seen.grabFolder = qEnvironmentVariable("PIXORY_SCREENSHOT_DIR", QDir::tempPath()).toStdWString();
    ASSERT_EQ(RunWithPreview(image), 1);
}

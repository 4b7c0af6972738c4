// The open-image dialog run through the framework's file dialog.
#include "framework/comdlg/FileDialog.h"
#include "imageview/opendialog/ImageOpenDialog.h"
#include "imageview/tests/ViewTestSupport.h"

#include <QApplication>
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

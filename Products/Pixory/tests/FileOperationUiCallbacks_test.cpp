#include "app/application/FileOperationUiCallbacks.h"
#include "ApplicationWindowsTestSupport.h"
#include "commonui/progress/IProgressWindow.h"
#include "framework/res/Resources.h"
#include "framework/user/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FileOperationUiCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseLanguageModule());
        SetFileOperationUiCallbacks(m_request);
    }

    FileOperationRequest m_request;
};

TEST_F(FileOperationUiCallbacksTest, FileErrorsShowTheirMessageOnlyWhenThereIsSomethingToSay)
{
    const std::wstring inUse = LoadResourceString(89);
    ASSERT_NE(inUse.find(L"%s"), std::wstring::npos);
    const std::wstring inUseOfPhoto = inUse.substr(0, inUse.find(L"%s")) + L"photo.jpg" + inUse.substr(inUse.find(L"%s") + 2);
    const struct {
        const wchar_t* path;
        int error;
        std::wstring text;
    } table[] = {
        {L"/pictures/bad:name", kFileErrorBadName, LoadResourceString(1119)},
        {L"/pictures/photo.jpg", kFileErrorInUse, inUseOfPhoto},
        {L"C:\\pictures\\photo.jpg", kFileErrorInUse, inUseOfPhoto},
        {L"C:\\pictures\\", kFileErrorInUse, L""},
        {L"/pictures/", kFileErrorInUse, L""},
        {L"/pictures/photo.jpg", -2, L""},
    };
    for (const auto& row : table)
        EXPECT_EQ(FileErrorText(row.path, row.error), row.text) << row.path << " " << row.error;
}

TEST_F(FileOperationUiCallbacksTest, EveryEntryIsFilledAndTheMoveCopyDialogIsNeverMadeYet)
{
    const FileOperationUiCallbacks& ui = m_request.ui;
    const void* entries[] = {reinterpret_cast<const void*>(ui.createMoveCopyProgress),
                             reinterpret_cast<const void*>(ui.hideMoveCopyProgress),
                             reinterpret_cast<const void*>(ui.destroyMoveCopyProgress),
                             reinterpret_cast<const void*>(ui.loadOperationTitle),
                             reinterpret_cast<const void*>(ui.reportFileError),
                             reinterpret_cast<const void*>(ui.createOperationProgress),
                             reinterpret_cast<const void*>(ui.releaseOperationProgress),
                             reinterpret_cast<const void*>(ui.reportOperationProgress),
                             reinterpret_cast<const void*>(ui.askOperationWarning)};
    for (const void* entry : entries)
        EXPECT_NE(entry, nullptr);

    int marker = 0;
    m_request.progressEntry = &marker;
    m_request.progressDialog = &marker;
    ui.createMoveCopyProgress(&marker, &m_request, nullptr);
    EXPECT_EQ(m_request.progressEntry, nullptr);
    EXPECT_EQ(m_request.progressDialog, nullptr);
    ui.hideMoveCopyProgress(nullptr);
    ui.destroyMoveCopyProgress(nullptr);

    std::wstring title;
    ui.loadOperationTitle(&title);
    EXPECT_EQ(title, LoadResourceString(2));
    EXPECT_FALSE(title.empty());
}

TEST_F(FileOperationUiCallbacksTest, DeleteAndRenameProgressWindowsCarryTheirOwnTitles)
{
    const std::pair<std::int32_t, UINT> table[] = {{kFileOperationDelete, 1585}, {kFileOperationRename, 1587}};
    for (const auto& [kind, title] : table) {
        m_request.kind = kind;
        OperationProgressHolder holder;
        EXPECT_EQ(m_request.ui.createOperationProgress(&holder, &m_request, 0, 0, 0, 0), &holder);
        ASSERT_TRUE(holder) << kind;
        wchar_t text[128] = {};
        GetWindowTextW(holder->GetWindow(), text, 128);
        EXPECT_EQ(std::wstring(text), LoadResourceString(title)) << kind;
        EXPECT_EQ(m_request.ui.reportOperationProgress(&holder, 5, 10, 0), 1);
        m_request.ui.releaseOperationProgress(&holder);
        EXPECT_FALSE(holder);
    }
    OperationProgressHolder empty;
    EXPECT_EQ(m_request.ui.reportOperationProgress(&empty, 5, 10, 0), 1) << "nothing to tell, still 1";
    EXPECT_EQ(m_request.ui.reportOperationProgress(nullptr, 5, 10, 0), 1);
}

}  // namespace

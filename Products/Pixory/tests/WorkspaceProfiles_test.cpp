// The workspace profile dialogs, run modally and played by a script of
// steps on a timer: clicks, typed names and answered message boxes, with
// the registry of a temporary home.
#include "ApplicationWindowsTestSupport.h"
#include "OptionsTestRegistry.h"
#include "app/profiles/CAddProfileDlg.h"
#include "app/profiles/CRPPImportExportSummaryDlg.h"
#include "app/profiles/CSelectProfileDlg.h"
#include "app/profiles/WorkspaceProfileKeys.h"
#include "framework/comctl/Controls.h"
#include "framework/user/Dialog.h"
#include "framework/user/Window.h"
#include "platform/LastError.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using options_test::OptionsTestRegistry;

const wchar_t kSelectCaption[] = L"Workspace Profiles";
const wchar_t kNameCaption[] = L"Workspace Name";

// Steps run one at a time from a timer; a step answering false is tried
// again on the next tick (its window is not up yet).
std::deque<std::function<bool()>> g_steps;
std::vector<std::wstring> g_messages;

void Tick(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (!g_steps.empty() && g_steps.front()())
        g_steps.pop_front();
    if (g_steps.empty())
        KillTimer(nullptr, timer);
}

void RunScript(std::vector<std::function<bool()>> steps)
{
    g_steps.assign(steps.begin(), steps.end());
    g_messages.clear();
    SetTimer(nullptr, 0, 5, &Tick);
}

HWND VisibleDialog(const wchar_t* caption)
{
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); w;
         w = FindWindowExW(nullptr, w, L"#32770", nullptr))
        if (IsWindowVisible(w) && WindowTextOf(w) == caption)
            return w;
    return nullptr;
}

// A message box: any visible dialog that is neither of the two profile dialogs.
HWND VisibleMessageBox()
{
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); w;
         w = FindWindowExW(nullptr, w, L"#32770", nullptr))
        if (IsWindowVisible(w) && WindowTextOf(w) != kSelectCaption && WindowTextOf(w) != kNameCaption &&
            !GetDlgItem(w, CAddProfileDlg::kNameEditId))
            return w;
    return nullptr;
}

std::function<bool()> Click(const wchar_t* caption, int id)
{
    return [caption, id] {
        HWND dialog = VisibleDialog(caption);
        if (!dialog || VisibleMessageBox())
            return false;
        PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
        return true;
    };
}

std::function<bool()> TypeName(const std::wstring& name)
{
    return [name] {
        HWND dialog = VisibleDialog(kNameCaption);
        if (!dialog || VisibleMessageBox())
            return false;
        SetWindowTextW(GetDlgItem(dialog, CAddProfileDlg::kNameEditId), name.c_str());
        return true;
    };
}

std::function<bool()> Select(int index)
{
    return [index] {
        HWND dialog = VisibleDialog(kSelectCaption);
        if (!dialog || VisibleMessageBox())
            return false;
        HWND list = GetDlgItem(dialog, CSelectProfileDlg::kListId);
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CSelectProfileDlg::kListId, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
        return true;
    };
}

std::function<bool()> AnswerMessage()
{
    return [] {
        HWND box = VisibleMessageBox();
        if (!box)
            return false;
        for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (ClassNameOf(c) == L"Static" && !WindowTextOf(c).empty())
                g_messages.push_back(WindowTextOf(c));
        PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        return true;
    };
}

// Reads the select dialog's list and button states.
struct DialogState {
    std::vector<std::wstring> items;
    int selected = -1;
    bool ok = false, rename = false, remove = false;
};

std::function<bool()> Inspect(DialogState& state)
{
    return [&state] {
        HWND dialog = VisibleDialog(kSelectCaption);
        if (!dialog || VisibleMessageBox() || VisibleDialog(kNameCaption))
            return false;
        HWND list = GetDlgItem(dialog, CSelectProfileDlg::kListId);
        state.items.clear();
        const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t text[64] = {};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            state.items.emplace_back(text);
        }
        state.selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
        state.ok = IsWindowEnabled(GetDlgItem(dialog, IDOK));
        state.rename = IsWindowEnabled(GetDlgItem(dialog, CSelectProfileDlg::kRenameId));
        state.remove = IsWindowEnabled(GetDlgItem(dialog, CSelectProfileDlg::kDeleteId));
        return true;
    };
}

std::wstring ProfileKey(const std::wstring& name) { return std::wstring(WorkspaceKeyPath().GetString()) + L"\\" + name; }

class WorkspaceProfilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseLanguageModule());
        RegisterControlClasses();
    }
    // Profiles with one value and one window sub-key each.
    void MakeProfiles(const std::vector<std::wstring>& names)
    {
        for (const std::wstring& name : names) {
            OptionsTestRegistry::WriteString(L"Marker", name, ProfileKey(name).c_str());
            OptionsTestRegistry::WriteDword(L"Width", 640, (ProfileKey(name) + L"\\Browser").c_str());
        }
    }
    Watchdog watchdog;
    OptionsTestRegistry registry;
};

TEST_F(WorkspaceProfilesTest, TheListShowsProfilesDefaultFirstAndNeverTheWorkingLayout)
{
    MakeProfiles({L"Travel", L"Workspace", L"Default", L"Studio"});
    OptionsTestRegistry::WriteString(kLastWorkspaceValue, L"studio");
    DialogState state;
    RunScript({Inspect(state), Click(kSelectCaption, IDCANCEL)});
    CSelectProfileDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(state.items, (std::vector<std::wstring>{L"Standard layout", L"Studio", L"Travel"}));
    EXPECT_EQ(state.selected, 1);  // the last one chosen, found without case
    EXPECT_TRUE(state.ok && state.rename && state.remove);
    EXPECT_FALSE(OptionsTestRegistry::Read(kLastWorkspaceValue).bytes ==
                 OptionsTestRegistry::StringBytes(L"Studio"));  // cancelled: nothing written
}

TEST_F(WorkspaceProfilesTest, TheDefaultProfileCannotBeRenamedOrDeletedAndIsChosenByItsKeyName)
{
    MakeProfiles({L"Default", L"Travel"});
    DialogState state;
    RunScript({Inspect(state), Click(kSelectCaption, IDOK)});
    CSelectProfileDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(state.selected, 0);
    EXPECT_TRUE(state.ok);
    EXPECT_FALSE(state.rename || state.remove);
    EXPECT_EQ(std::wstring(dialog.m_strName.GetString()), L"Default");
    EXPECT_TRUE(dialog.IsExistingProfile());
    EXPECT_EQ(OptionsTestRegistry::Read(kLastWorkspaceValue).bytes, OptionsTestRegistry::StringBytes(L"Default"));
}

TEST_F(WorkspaceProfilesTest, AnAddedProfileIsChosenAtOnceAndIsNotYetExisting)
{
    // The workspace key does not exist yet: it is made empty, OK is disabled.
    DialogState before;
    RunScript({Inspect(before), Click(kSelectCaption, CSelectProfileDlg::kAddId), TypeName(L"Evening"),
               Click(kNameCaption, IDOK)});
    CSelectProfileDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(before.items.empty());
    EXPECT_FALSE(before.ok || before.rename || before.remove);
    EXPECT_TRUE(OptionsTestRegistry::KeyExists(HKEY_CURRENT_USER, WorkspaceKeyPath()));
    EXPECT_EQ(std::wstring(dialog.m_strName.GetString()), L"Evening");
    EXPECT_FALSE(dialog.IsExistingProfile());
    EXPECT_EQ(OptionsTestRegistry::Read(kLastWorkspaceValue).bytes, OptionsTestRegistry::StringBytes(L"Evening"));
}

TEST_F(WorkspaceProfilesTest, NamesAreRefusedWithTheirMessageAndTheDialogStaysOpen)
{
    MakeProfiles({L"Travel"});
    DialogState after;
    RunScript({Click(kSelectCaption, CSelectProfileDlg::kAddId),
               TypeName(L""), Click(kNameCaption, IDOK), AnswerMessage(),
               TypeName(L"TRAVEL"), Click(kNameCaption, IDOK), AnswerMessage(),
               TypeName(L"a:b"), Click(kNameCaption, IDOK), AnswerMessage(),
               TypeName(L"workspace"), Click(kNameCaption, IDOK), AnswerMessage(),
               Click(kNameCaption, IDCANCEL), Inspect(after), Click(kSelectCaption, IDCANCEL)});
    CSelectProfileDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(g_messages.size(), 4u);
    EXPECT_EQ(g_messages[0], L"Please enter a name for the workspace.");
    EXPECT_NE(g_messages[1].find(L"exists already"), std::wstring::npos);
    EXPECT_NE(g_messages[2].find(L"cannot contain"), std::wstring::npos);
    EXPECT_NE(g_messages[3].find(L"reserved"), std::wstring::npos);
    EXPECT_EQ(after.items, std::vector<std::wstring>{L"Travel"});
}

TEST_F(WorkspaceProfilesTest, ReservedNamesAreRefusedEvenWithNothingListed)
{
    // With no profile to compare against, the reserved names were let
    // through and became profiles that hide or replace the special keys.
    CAddProfileDlg dialog(CString(), {});
    for (const wchar_t* reserved : {L"Default", L"WORKSPACE", L"workspace"})
        EXPECT_EQ(dialog.RefusalFor(reserved), 158u) << reserved;
    EXPECT_EQ(dialog.RefusalFor(L"Defaults"), 0u);
    EXPECT_EQ(dialog.RefusalFor(L".hidden"), 2992u);
    EXPECT_EQ(dialog.RefusalFor(L""), 154u);
}

TEST_F(WorkspaceProfilesTest, RenamingMovesTheWholeProfileKey)
{
    MakeProfiles({L"Travel", L"Studio"});
    DialogState after;
    RunScript({Select(0), Click(kSelectCaption, CSelectProfileDlg::kRenameId), TypeName(L"studio"),
               Click(kNameCaption, IDOK), AnswerMessage(),  // its own name, in any case, is taken
               TypeName(L"Darkroom"), Click(kNameCaption, IDOK), Inspect(after), Click(kSelectCaption, IDOK)});
    CSelectProfileDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(after.items, (std::vector<std::wstring>{L"Darkroom", L"Travel"}));
    EXPECT_EQ(after.selected, 0);
    EXPECT_FALSE(OptionsTestRegistry::KeyExists(HKEY_CURRENT_USER, ProfileKey(L"Studio").c_str()));
    EXPECT_EQ(OptionsTestRegistry::Read(HKEY_CURRENT_USER, ProfileKey(L"Darkroom").c_str(), L"Marker").bytes,
              OptionsTestRegistry::StringBytes(L"Studio"));
    EXPECT_EQ(OptionsTestRegistry::Read(HKEY_CURRENT_USER, (ProfileKey(L"Darkroom") + L"\\Browser").c_str(), L"Width")
                  .bytes,
              OptionsTestRegistry::DwordBytes(640));
    EXPECT_EQ(std::wstring(dialog.m_strName.GetString()), L"Darkroom");
    EXPECT_TRUE(dialog.IsExistingProfile());
}

TEST_F(WorkspaceProfilesTest, DeletingSelectsTheNeighbourAndTheLastDeletionDisablesEverything)
{
    MakeProfiles({L"A", L"B", L"C"});
    DialogState afterLast, afterAll;
    RunScript({Select(2), Click(kSelectCaption, CSelectProfileDlg::kDeleteId), Inspect(afterLast),
               Click(kSelectCaption, CSelectProfileDlg::kDeleteId), Click(kSelectCaption, CSelectProfileDlg::kDeleteId),
               Inspect(afterAll), Click(kSelectCaption, IDCANCEL)});
    CSelectProfileDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(afterLast.items, (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(afterLast.selected, 1);
    EXPECT_TRUE(afterAll.items.empty());
    EXPECT_EQ(afterAll.selected, -1);
    EXPECT_FALSE(afterAll.ok || afterAll.rename || afterAll.remove);
    // Deletions stay although the dialog was cancelled.
    for (const wchar_t* name : {L"A", L"B", L"C"})
        EXPECT_FALSE(OptionsTestRegistry::KeyExists(HKEY_CURRENT_USER, ProfileKey(name).c_str()));
}

TEST_F(WorkspaceProfilesTest, CopyingAKeyTreeKeepsValuesAndSubKeys)
{
    MakeProfiles({L"Source"});
    OptionsTestRegistry::Write(HKEY_CURRENT_USER, (ProfileKey(L"Source") + L"\\Edit\\Deep").c_str(), L"Blob",
                               REG_BINARY, {1, 2, 3});
    HKEY source = nullptr, target = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, ProfileKey(L"Source").c_str(), 0, KEY_READ, &source), ERROR_SUCCESS);
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, ProfileKey(L"Copy \u00e9\u4e16").c_str(), 0, nullptr, 0,
                              KEY_READ | KEY_WRITE, nullptr, &target, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(CopyWorkspaceKeyTree(source, target), ERROR_SUCCESS);
    RegCloseKey(source);
    RegCloseKey(target);
    const std::wstring copy = ProfileKey(L"Copy \u00e9\u4e16");
    EXPECT_EQ(OptionsTestRegistry::Read(HKEY_CURRENT_USER, copy.c_str(), L"Marker").bytes,
              OptionsTestRegistry::StringBytes(L"Source"));
    EXPECT_EQ(OptionsTestRegistry::Read(HKEY_CURRENT_USER, (copy + L"\\Edit\\Deep").c_str(), L"Blob").bytes,
              (std::vector<BYTE>{1, 2, 3}));
}

TEST_F(WorkspaceProfilesTest, TheSummaryShowsItsCaptionAndReport)
{
    std::wstring caption, report;
    RunScript({[&] {
        HWND dialog = VisibleDialog(L"Import finished");
        if (!dialog)
            return false;
        caption = WindowTextOf(dialog);
        report = WindowTextOf(GetDlgItem(dialog, CRPPImportExportSummaryDlg::kReportId));
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        return true;
    }});
    CRPPImportExportSummaryDlg dialog;
    dialog.m_strCaption = L"Import finished";
    dialog.m_strReport = L"3 files imported";
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(report, L"3 files imported");
}

}  // namespace

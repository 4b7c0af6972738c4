#include "app/options/CFolderTreeOptions.h"

#include "app/options/DwordOptionTable.h"

namespace {

using F = CFolderTreeOptions;

constexpr DwordOption<F> kFolderTreeDwords[] = {
    Resettable(L"ShowFolderTreeEasySelect", &F::ShowFolderTreeEasySelect, 1, 1),
    Resettable(L"EnableFolderTreeEasySelectTooltip", &F::EnableFolderTreeEasySelectTooltip, 1, 1),
    Resettable(L"FolderTreeMode", &F::FolderTreeMode, 0, 0),
    Resettable(L"FolderTreeConfirmMove", &F::FolderTreeConfirmMove, 0, 0),
    Resettable(L"FolderTreeShowExcludedOverlay", &F::FolderTreeShowExcludedOverlay, 1, 1),
};

}  // namespace

CFolderTreeOptions::CFolderTreeOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CFolderTreeOptions::~CFolderTreeOptions() { SaveChangedValues(); }

void CFolderTreeOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kFolderTreeDwords);
    RememberLoadedValues();
}

void CFolderTreeOptions::Save() { SaveAllValues(); }

void CFolderTreeOptions::WriteValues(OptionsValueWriter& writer) { WriteDwordOptions(writer, *this, kFolderTreeDwords); }

void CFolderTreeOptions::Reset() { ResetDwordOptions(*this, kFolderTreeDwords); }

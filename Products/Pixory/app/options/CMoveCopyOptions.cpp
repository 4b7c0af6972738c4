#include "app/options/CMoveCopyOptions.h"

#include "app/options/DwordOptionTable.h"

namespace {

using M = CMoveCopyOptions;

constexpr DwordOption<M> kMoveCopyDwords[] = {
    Kept(L"MoveCopyCollideAction", &M::MoveCopyCollideAction, 0),
    Kept(L"MoveCopyTab", &M::MoveCopyTab, 0),
    Kept(L"MoveCopyShowImages", &M::MoveCopyShowImages, 1),
    Kept(L"MoveCopyScrollUnison", &M::MoveCopyScrollUnison, 1),
};

}  // namespace

CMoveCopyOptions::CMoveCopyOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CMoveCopyOptions::~CMoveCopyOptions() { SaveChangedValues(); }

void CMoveCopyOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kMoveCopyDwords);
    RememberLoadedValues();
}

void CMoveCopyOptions::Save() { SaveAllValues(); }

void CMoveCopyOptions::WriteValues(OptionsValueWriter& writer) { WriteDwordOptions(writer, *this, kMoveCopyDwords); }

void CMoveCopyOptions::Reset() {}

#pragma once
// The process-wide system image lists: generic icons (files, folders,
// drives, image files, ...) from the desktop's icon theme or Qt's standard
// icons, at the small and the large icon size, with the same index in both.
// The first entries are fixed; icons of further file types are added when
// first asked for.
#include "framework/comctl/ImageList.h"
#include "framework/win/WinDefs.h"

// The fixed entries of the system image lists.
enum SystemImageIndex : int {
    kSystemIconFile = 0,
    kSystemIconFolder = 1,
    kSystemIconOpenFolder = 2,
    kSystemIconDrive = 3,
    kSystemIconComputer = 4,
    kSystemIconImageFile = 5,
};

// Small icons when `small` is true, large ones otherwise. The lists live
// for the run; callers never destroy them.
HIMAGELIST GetSystemImageList(bool small);

// The index of the icon for an item of that name (only the name's
// extension counts for files; the item need not exist): folders (open or
// closed), drive roots, and files by type; unknown types get the generic
// file icon.
int SystemImageIndexOf(LPCWSTR name, bool folder, bool open);

// The index of the icon of a file of no known type; asked once, then kept.
int GetGenericFileIconIndex();

// A new icon (the caller destroys it), large or small, with that index
// among the icons of `file`: the icon groups of a resource module in the
// order stored (a negative index names the group's resource id), or the
// one icon of an icon or image file. Null when there is none.
HICON ExtractFileIcon(LPCWSTR file, int index, bool large);

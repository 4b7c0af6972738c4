#pragma once
// The standard file list (CF_HDROP): a DROPFILES header followed by the
// names, each ended by a NUL and the list by one more. Blocks that come from
// elsewhere are read with every offset checked; a malformed block yields no
// names rather than a read past its end. Windows that accept dropped files
// (DragAcceptFiles) receive WM_DROPFILES with such a block as the drop
// handle, which DragQueryFileW reads and DragFinish frees.
#include "framework/win/Messages.h"
#include "framework/win/OleRecords.h"
#include "framework/win/Styles.h"

#include <optional>
#include <string>
#include <vector>


// The bytes of a wide file list; empty paths are left out.
std::vector<BYTE> BuildDropFiles(const std::vector<std::wstring>& paths, POINT point = {0, 0}, BOOL nonClient = FALSE);
// The same in a new movable global block (the caller owns it); null when
// memory runs out.
HGLOBAL BuildDropFilesBlock(const std::vector<std::wstring>& paths, POINT point = {0, 0}, BOOL nonClient = FALSE);
// The names of a file list (wide or ANSI); nullopt when the header is
// malformed. A last name without its NUL at the end of the block is left out.
std::optional<std::vector<std::wstring>> ReadDropFiles(const void* data, size_t size);
std::optional<std::vector<std::wstring>> ReadDropFilesBlock(HGLOBAL block);

// index 0xFFFFFFFF: the number of names. Otherwise copies the name (cut to
// capacity - 1) and returns its length; with a null buffer returns the
// length alone. 0 for a bad handle or index.
UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT capacity);
// The drop point in the client coordinates of the window dropped on; TRUE
// when it lay in the client area.
BOOL DragQueryPoint(HDROP drop, POINT* point);
void DragFinish(HDROP drop);
// Sets or clears WS_EX_ACCEPTFILES: files dropped on such a window that
// has no drop target arrive as WM_DROPFILES.
void DragAcceptFiles(HWND hwnd, BOOL accept);

#pragma once
// OLE drag and drop over Qt's drag and drop. DoDragDrop runs a QDrag whose
// MIME data carries the data object: a drop target of this process gets
// that very object (every format with its exact bytes), another program
// gets the formats that have a desktop form (text, image, files as
// text/uri-list, registered formats under their MIME type). Windows
// registered with RegisterDragDrop get the target's calls; drops from other
// programs arrive as a data object over a snapshot of their MIME data, file
// lists as CF_HDROP. Windows without a target that accept files
// (DragAcceptFiles) get WM_DROPFILES instead.
#include "framework/ole/OleInterfaces.h"

#include <functional>

class QDrag;

HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target);
HRESULT RevokeDragDrop(HWND hwnd);
// Runs the drag until it ends; DRAGDROP_S_DROP with the effect the target
// chose (limited to okEffects), or DRAGDROP_S_CANCEL with DROPEFFECT_NONE.
HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD okEffects, DWORD* effect);
// Frees what a medium holds (a global block, unless another object owns it).
void ReleaseStgMedium(STGMEDIUM* medium);

// The picture that follows the pointer while a data object is dragged.
struct SHDRAGIMAGE {
    SIZE sizeDragImage;
    POINT ptOffset;
    HBITMAP hbmpDragImage;
    COLORREF crColorKey;
};
static_assert(sizeof(SHDRAGIMAGE) == 32);
// Copies the image for the next drag of `data` (CLR_NONE: no colour key).
HRESULT SetDragImage(IDataObject* data, const SHDRAGIMAGE* image);

// Lets a window without a drop target receive files as WM_DROPFILES.
void EnableFileDrops(HWND hwnd, bool enable);

// MK_ key state of the keyboard and mouse as they are now.
DWORD CurrentDragKeyState();

// Tests replace Qt's drag loop, which needs a real pointer, with one that
// delivers the drag events itself. It gets the drag and the Qt::DropActions
// the source allows, and answers a Qt::DropAction value.
using DragLoopForTesting = std::function<int(QDrag& drag, int actions)>;
void SetDragLoopForTesting(DragLoopForTesting loop);

#pragma once
// The data object a program offers for a drag or the clipboard: formats
// cached from global blocks (the source takes the block and keeps its
// bytes), handed out as copies. Created with the creator's reference: a
// heap object released with InternalRelease deletes itself when no one else
// holds it; an object on the stack is simply destroyed at the end of its
// scope, after the drag.
#include "framework/afx/CCmdTarget.h"
#include "framework/ole/FormatBytesDataObject.h"

class COleDropSource;

class COleDataSource : public CCmdTarget, public FormatBytesDataObject {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource() = default;
    ~COleDataSource() override = default;

    // Takes the block (frees it); an earlier entry of the same format is replaced.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL block, FORMATETC* description = nullptr);
    // Takes a TYMED_HGLOBAL medium.
    void CacheData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC* description = nullptr);
    void Empty() { ClearFormats(); }

    // Runs the drag; the effect the target chose, DROPEFFECT_NONE when
    // cancelled.
    DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          const RECT* startRect = nullptr, COleDropSource* source = nullptr);
    // Puts a copy of every cached format on the clipboard.
    void SetClipboard();

    ULONG InternalAddRef() { return AddRef(); }
    ULONG InternalRelease() { return Release(); }
};

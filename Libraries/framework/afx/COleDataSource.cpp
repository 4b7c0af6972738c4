#include "framework/afx/COleDataSource.h"

#include "framework/afx/COleDropSource.h"
#include "framework/ole/Clipboard.h"
#include "framework/ole/DragDrop.h"
#include "globalmem/GlobalMemory.h"

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, FORMATETC*)
{
    if (!block)
        return;
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = block;
    FORMATETC description{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    SetData(&description, &medium, TRUE);
}

void COleDataSource::CacheData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC*)
{
    if (!medium || medium->tymed != TYMED_HGLOBAL || !medium->hGlobal)
        return;
    FORMATETC description{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    SetData(&description, medium, TRUE);
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD effects, const RECT*, COleDropSource* source)
{
    COleDropSource standard;
    COleDropSource* used = source ? source : &standard;
    DWORD effect = DROPEFFECT_NONE;
    AddRef(); // the drag's own hold, so a release by a target never ends this object mid-drag
    const HRESULT hr = ::DoDragDrop(this, used, effects, &effect);
    Release();
    return hr == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

void COleDataSource::SetClipboard()
{
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    for (const auto& [format, bytes] : Formats())
        if (HGLOBAL copy = CopyBytesToGlobal(bytes.data(), bytes.size()))
            SetClipboardData(format, copy);
    CloseClipboard();
}

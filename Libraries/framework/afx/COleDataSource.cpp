#include "framework/afx/COleDataSource.h"

#include "framework/afx/COleDropSource.h"
#include "framework/ole/Clipboard.h"
#include "framework/ole/DragDrop.h"
#include "framework/ole/FormatBytesDataObject.h"
#include "framework/ole/FormatEnumerator.h"
#include "globalmem/GlobalMemory.h"

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource() { Empty(); }

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, FORMATETC* description)
{
    if (!block)
        return;
    FORMATETC d = description ? *description : GlobalFormat(format);
    d.cfFormat = format;
    d.tymed = TYMED_HGLOBAL;
    for (Entry& e : m_cache) {
        if (e.description.cfFormat == format) {
            if (e.block != block)
                GlobalFree(e.block);
            e = Entry{d, block};
            return;
        }
    }
    m_cache.push_back(Entry{d, block});
}

void COleDataSource::CacheData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC* description)
{
    if (!medium || medium->tymed != TYMED_HGLOBAL || !medium->hGlobal)
        return;
    CacheGlobalData(format, medium->hGlobal, description);
    medium->hGlobal = nullptr; // the cache owns it now
    medium->tymed = TYMED_NULL;
}

void COleDataSource::Empty()
{
    for (Entry& e : m_cache)
        GlobalFree(e.block);
    m_cache.clear();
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
    for (const Entry& e : m_cache) {
        const SIZE_T size = GlobalSize(e.block);
        const auto* bytes = static_cast<const BYTE*>(GlobalLock(e.block));
        HGLOBAL copy = bytes || size == 0 ? CopyBytesToGlobal(bytes, size) : nullptr;
        GlobalUnlock(e.block);
        if (copy)
            SetClipboardData(e.description.cfFormat, copy);
    }
    CloseClipboard();
}

const COleDataSource::Entry* COleDataSource::Find(const FORMATETC* format) const
{
    if (!format || !(format->tymed & TYMED_HGLOBAL))
        return nullptr;
    for (const Entry& e : m_cache)
        if (e.description.cfFormat == format->cfFormat)
            return &e;
    return nullptr;
}

HRESULT COleDataSource::QueryInterface(const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IDataObject)) {
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG COleDataSource::AddRef() { return ++m_references; }

ULONG COleDataSource::Release()
{
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT COleDataSource::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (!format || !medium)
        return E_INVALIDARG;
    const Entry* e = Find(format);
    if (!e)
        return DV_E_FORMATETC;
    const SIZE_T size = GlobalSize(e->block);
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(e->block));
    HGLOBAL copy = CopyBytesToGlobal(bytes, bytes ? size : 0);
    GlobalUnlock(e->block);
    if (!copy)
        return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy;
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT COleDataSource::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }
HRESULT COleDataSource::QueryGetData(FORMATETC* format) { return Find(format) ? S_OK : DV_E_FORMATETC; }

HRESULT COleDataSource::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    if (out)
        out->ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT COleDataSource::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release)
{
    if (!format || !medium || medium->tymed != TYMED_HGLOBAL)
        return DV_E_TYMED;
    if (release) {
        CacheData(format->cfFormat, medium, format);
        return S_OK;
    }
    const SIZE_T size = GlobalSize(medium->hGlobal);
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(medium->hGlobal));
    HGLOBAL copy = CopyBytesToGlobal(bytes, bytes ? size : 0);
    GlobalUnlock(medium->hGlobal);
    if (!copy)
        return E_OUTOFMEMORY;
    CacheGlobalData(format->cfFormat, copy, format);
    return S_OK;
}

HRESULT COleDataSource::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats)
{
    if (!formats)
        return E_POINTER;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> list;
    for (const Entry& e : m_cache)
        list.push_back(e.description);
    *formats = new FormatEnumerator(std::move(list));
    return S_OK;
}

HRESULT COleDataSource::DAdvise(FORMATETC*, DWORD, void*, DWORD*) { return E_NOTIMPL; }
HRESULT COleDataSource::DUnadvise(DWORD) { return E_NOTIMPL; }
HRESULT COleDataSource::EnumDAdvise(void**) { return E_NOTIMPL; }

#include "framework/ole/FormatBytesDataObject.h"

#include "framework/ole/DragDrop.h"
#include "framework/ole/FormatEnumerator.h"
#include "globalmem/GlobalMemory.h"

#include <cstring>

HGLOBAL CopyBytesToGlobal(const BYTE* data, size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return nullptr;
    if (size) {
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
    }
    return block;
}

FormatBytesDataObject::FormatBytesDataObject(std::vector<std::pair<UINT, std::vector<BYTE>>> formats)
    : m_formats(std::move(formats))
{
}

void FormatBytesDataObject::SetFormat(UINT format, std::vector<BYTE> bytes)
{
    for (auto& [id, held] : m_formats) {
        if (id == format) {
            held = std::move(bytes);
            return;
        }
    }
    m_formats.emplace_back(format, std::move(bytes));
}

HRESULT FormatBytesDataObject::QueryInterface(const IID& iid, void** object)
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

ULONG FormatBytesDataObject::AddRef() { return ++m_references; }

ULONG FormatBytesDataObject::Release()
{
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

const std::vector<BYTE>* FormatBytesDataObject::Find(const FORMATETC* format) const
{
    if (!format || !(format->tymed & TYMED_HGLOBAL))
        return nullptr;
    for (const auto& [id, bytes] : m_formats)
        if (id == format->cfFormat)
            return &bytes;
    return nullptr;
}

HRESULT FormatBytesDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (!format || !medium)
        return E_INVALIDARG;
    const std::vector<BYTE>* bytes = Find(format);
    if (!bytes)
        return DV_E_FORMATETC;
    HGLOBAL block = CopyBytesToGlobal(bytes->data(), bytes->size());
    if (!block)
        return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block;
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT FormatBytesDataObject::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }
HRESULT FormatBytesDataObject::QueryGetData(FORMATETC* format) { return Find(format) ? S_OK : DV_E_FORMATETC; }

HRESULT FormatBytesDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    if (out)
        out->ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT FormatBytesDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release)
{
    if (!format || !medium || medium->tymed != TYMED_HGLOBAL || !medium->hGlobal)
        return DV_E_TYMED;
    const SIZE_T size = GlobalSize(medium->hGlobal);
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(medium->hGlobal));
    SetFormat(format->cfFormat, bytes ? std::vector<BYTE>(bytes, bytes + size) : std::vector<BYTE>());
    GlobalUnlock(medium->hGlobal);
    if (release)
        ReleaseStgMedium(medium);
    return S_OK;
}

HRESULT FormatBytesDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats)
{
    if (!formats)
        return E_POINTER;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> list;
    for (const auto& [id, bytes] : m_formats)
        list.push_back(GlobalFormat(id));
    *formats = new FormatEnumerator(std::move(list));
    return S_OK;
}

HRESULT FormatBytesDataObject::DAdvise(FORMATETC*, DWORD, void*, DWORD*) { return E_NOTIMPL; }
HRESULT FormatBytesDataObject::DUnadvise(DWORD) { return E_NOTIMPL; }
HRESULT FormatBytesDataObject::EnumDAdvise(void**) { return E_NOTIMPL; }

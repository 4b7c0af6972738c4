#include "framework/afx/COleDataObject.h"

#include "framework/ole/Clipboard.h"
#include "framework/ole/DragDrop.h"
#include "framework/ole/FormatBytesDataObject.h"
#include "framework/ole/FormatEnumerator.h"
#include "globalmem/GlobalMemory.h"

#include <utility>
#include <vector>

COleDataObject::~COleDataObject() { Release(); }

void COleDataObject::Attach(IDataObject* data, BOOL autoRelease)
{
    Release();
    m_data = data;
    m_autoRelease = autoRelease;
    if (m_data && m_autoRelease)
        m_data->AddRef();
}

IDataObject* COleDataObject::Detach()
{
    if (m_formats)
        m_formats->Release();
    m_formats = nullptr;
    IDataObject* data = m_data;
    if (data && m_autoRelease)
        data->Release();
    m_data = nullptr;
    return data;
}

void COleDataObject::Release() { Detach(); }

BOOL COleDataObject::AttachClipboard()
{
    Release();
    if (!OpenClipboard(nullptr))
        return FALSE;
    std::vector<UINT> formats;
    for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f))
        formats.push_back(f);
    // Another program's data has no list of ours: ask for the usual formats.
    if (formats.empty())
        for (UINT f : {CF_HDROP, CF_UNICODETEXT, CF_DIB})
            if (IsClipboardFormatAvailable(f))
                formats.push_back(f);
    std::vector<std::pair<UINT, std::vector<BYTE>>> snapshot;
    for (UINT f : formats) {
        HANDLE block = GetClipboardData(f);
        const SIZE_T size = block ? GlobalSize(block) : 0;
        const auto* bytes = static_cast<const BYTE*>(block ? GlobalLock(block) : nullptr);
        if (bytes)
            snapshot.emplace_back(f, std::vector<BYTE>(bytes, bytes + size));
        if (block)
            GlobalUnlock(block);
    }
    CloseClipboard();
    m_data = new FormatBytesDataObject(std::move(snapshot));
    m_autoRelease = TRUE; // the snapshot's own reference
    return TRUE;
}

IDataObject* COleDataObject::GetIDataObject(BOOL addRef) const
{
    if (m_data && addRef)
        m_data->AddRef();
    return m_data;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format, FORMATETC* description) const
{
    if (!m_data)
        return FALSE;
    FORMATETC asked = description ? *description : GlobalFormat(format);
    asked.cfFormat = format;
    return m_data->QueryGetData(&asked) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format, FORMATETC* description) const
{
    STGMEDIUM medium{};
    if (!GetData(format, &medium, description))
        return nullptr;
    if (medium.tymed == TYMED_HGLOBAL && !medium.pUnkForRelease)
        return medium.hGlobal;
    // Someone else owns the block: hand out a copy.
    HGLOBAL copy = nullptr;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        const SIZE_T size = GlobalSize(medium.hGlobal);
        const auto* bytes = static_cast<const BYTE*>(GlobalLock(medium.hGlobal));
        copy = CopyBytesToGlobal(bytes, bytes ? size : 0);
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    return copy;
}

BOOL COleDataObject::GetData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC* description) const
{
    if (!m_data || !medium)
        return FALSE;
    FORMATETC asked = description ? *description : GlobalFormat(format);
    asked.cfFormat = format;
    *medium = STGMEDIUM{};
    return m_data->GetData(&asked, medium) == S_OK ? TRUE : FALSE;
}

void COleDataObject::BeginEnumFormats()
{
    if (m_formats)
        m_formats->Release();
    m_formats = nullptr;
    if (m_data)
        m_data->EnumFormatEtc(DATADIR_GET, &m_formats);
}

BOOL COleDataObject::GetNextFormat(FORMATETC* format)
{
    ULONG fetched = 0;
    return m_formats && format && m_formats->Next(1, format, &fetched) == S_OK && fetched == 1;
}

#pragma once
// The data object a program offers for a drag or the clipboard: formats
// cached as global blocks (the object owns and frees them), handed out as
// copies. Created with the creator's reference: a heap object released with
// InternalRelease deletes itself when no one else holds it; an object on
// the stack is simply destroyed at the end of its scope, after the drag.
#include "framework/afx/CCmdTarget.h"
#include "framework/ole/OleInterfaces.h"

#include <atomic>
#include <vector>

class COleDropSource;

class COleDataSource : public CCmdTarget, public IDataObject {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    ~COleDataSource() override;

    // Takes the block; an earlier block of the same format is freed.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL block, FORMATETC* description = nullptr);
    // Takes a TYMED_HGLOBAL medium.
    void CacheData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC* description = nullptr);
    void Empty();

    // Runs the drag; the effect the target chose, DROPEFFECT_NONE when
    // cancelled.
    DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          const RECT* startRect = nullptr, COleDropSource* source = nullptr);
    // Puts a copy of every cached format on the clipboard.
    void SetClipboard();

    ULONG InternalAddRef() { return AddRef(); }
    ULONG InternalRelease() { return Release(); }

    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT QueryGetData(FORMATETC* format) override;
    HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    HRESULT DAdvise(FORMATETC* format, DWORD flags, void* sink, DWORD* connection) override;
    HRESULT DUnadvise(DWORD connection) override;
    HRESULT EnumDAdvise(void** advise) override;

private:
    struct Entry {
        FORMATETC description;
        HGLOBAL block;
    };
    const Entry* Find(const FORMATETC* format) const;
    std::vector<Entry> m_cache;
    std::atomic<ULONG> m_references{1};
};

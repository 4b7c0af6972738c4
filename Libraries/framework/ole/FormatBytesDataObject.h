#pragma once
// A data object over formats held as bytes: the snapshot of another
// program's drag or of the clipboard, and the base of the program's own
// data sources. Every format comes out as a new global block that the
// caller frees. Created with one reference; the last Release deletes it.
#include "framework/ole/OleInterfaces.h"

#include <atomic>
#include <utility>
#include <vector>

class FormatBytesDataObject : public IDataObject {
public:
    explicit FormatBytesDataObject(std::vector<std::pair<UINT, std::vector<BYTE>>> formats = {});

    // Replaces the format's bytes, or adds the format at the end.
    void SetFormat(UINT format, std::vector<BYTE> bytes);
    void ClearFormats() { m_formats.clear(); }
    const std::vector<std::pair<UINT, std::vector<BYTE>>>& Formats() const { return m_formats; }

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

protected:
    virtual ~FormatBytesDataObject() = default;

private:
    const std::vector<BYTE>* Find(const FORMATETC* format) const;
    std::atomic<ULONG> m_references{1};
    std::vector<std::pair<UINT, std::vector<BYTE>>> m_formats;
};

// A copy of the block's bytes in a new movable global block; null when
// memory runs out.
HGLOBAL CopyBytesToGlobal(const BYTE* data, size_t size);

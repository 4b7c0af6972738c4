#pragma once
// The receiving side of a data object: what a drop target or a paste
// reads. It holds one reference to the object while attached.
#include "framework/ole/OleInterfaces.h"

class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Takes a reference when addRef is TRUE; released by Release/Detach.
    void Attach(IDataObject* data, BOOL autoRelease = TRUE);
    IDataObject* Detach();
    void Release();
    // A snapshot of the clipboard's formats as they are now.
    BOOL AttachClipboard();
    IDataObject* GetIDataObject(BOOL addRef) const;

    BOOL IsDataAvailable(CLIPFORMAT format, FORMATETC* description = nullptr) const;
    // A new global block with the format's bytes (the caller frees it), or null.
    HGLOBAL GetGlobalData(CLIPFORMAT format, FORMATETC* description = nullptr) const;
    BOOL GetData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC* description = nullptr) const;
    void BeginEnumFormats();
    BOOL GetNextFormat(FORMATETC* format);

private:
    IDataObject* m_data = nullptr;
    BOOL m_autoRelease = TRUE;
    IEnumFORMATETC* m_formats = nullptr;
};

#include "framework/ole/Clipboard.h"
#include "framework/gdi/EnhMetafile.h"

#include "framework/ole/MimeFormats.h"

#include "framework/user/WindowThread.h"
#include "framework/user/MessageQueue.h"
#include "framework/user/Messaging.h"
#include "platform/BitmapRecords.h"
#include "framework/win/WindowErrors.h"
#include "globalmem/GlobalMemory.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QThread>

#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <algorithm>
#include <vector>

namespace {

struct ClipboardState {
    std::recursive_mutex mutex;
    bool open = false;
    DWORD openThread = 0;
    HWND openWindow = nullptr;
    HWND owner = nullptr;
    bool changed = false;
    std::map<UINT, std::vector<BYTE>> formats; // in the order set
    std::vector<UINT> order;
    std::map<UINT, HGLOBAL> handles;           // blocks handed out, freed when the data changes
    HENHMETAFILE metafile = nullptr;           // the metafile handed out, likewise
    const QMimeData* published = nullptr;
};

ClipboardState& State()
{
    static ClipboardState state;
    return state;
}

QClipboard* Desktop() { return OnGuiThread() ? QGuiApplication::clipboard() : nullptr; }

bool OpenedByCaller(const ClipboardState& s) { return s.open && s.openThread == CurrentThreadIdForWindows(); }

// Another program took the desktop clipboard after our data was published.
bool TakenElsewhere(const ClipboardState& s)
{
    QClipboard* clipboard = Desktop();
    return clipboard && s.published && clipboard->mimeData() != s.published;
}

void FreeHandles(ClipboardState& s)
{
    for (auto& [format, handle] : s.handles)
        GlobalFree(handle);
    s.handles.clear();
    if (s.metafile)
        DeleteEnhMetaFile(s.metafile);
    s.metafile = nullptr;
}

HGLOBAL CopyToBlock(const std::vector<BYTE>& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block)
        return nullptr;
    if (!bytes.empty()) {
        void* p = GlobalLock(block);
        std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

// Metafiles travel as handles: the clipboard keeps their bytes, takes the
// caller's metafile over, and hands out one metafile of its own made from
// the bytes (checked again, as they may come from elsewhere).
HANDLE SetMetafile(ClipboardState& s, HENHMETAFILE metafile)
{
    std::vector<BYTE> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    if (bytes.empty() || GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data()) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    DeleteEnhMetaFile(metafile);
    if (!s.formats.count(CF_ENHMETAFILE))
        s.order.push_back(CF_ENHMETAFILE);
    s.formats[CF_ENHMETAFILE] = std::move(bytes);
    if (s.metafile)
        DeleteEnhMetaFile(s.metafile);
    s.metafile = nullptr;
    s.changed = true;
    const std::vector<BYTE>& kept = s.formats[CF_ENHMETAFILE];
    s.metafile = SetEnhMetaFileBits(static_cast<UINT>(kept.size()), kept.data());
    return s.metafile;
}

HANDLE GetMetafile(ClipboardState& s)
{
    if (s.metafile)
        return s.metafile;
    auto it = s.formats.find(CF_ENHMETAFILE);
    if (it == s.formats.end())
        return nullptr;
    s.metafile = SetEnhMetaFileBits(static_cast<UINT>(it->second.size()), it->second.data());
    return s.metafile;
}

void Publish(ClipboardState& s)
{
    QClipboard* clipboard = Desktop();
    if (!clipboard)
        return;
    auto* mime = new QMimeData;
    for (const auto& [format, bytes] : s.formats)
        AddFormatToMime(*mime, format, bytes);
    clipboard->setMimeData(mime);
    s.published = clipboard->mimeData();
}

// Another program's data, read in the requested format.
std::optional<std::vector<BYTE>> FromDesktop(UINT format)
{
    QClipboard* clipboard = Desktop();
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    if (!mime)
        return std::nullopt;
    return FormatFromMime(*mime, format);
}

} // namespace


BOOL OpenClipboard(HWND owner)
{
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.open && s.openThread != CurrentThreadIdForWindows()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    s.open = true;
    s.openThread = CurrentThreadIdForWindows();
    s.openWindow = owner;
    s.changed = false;
    // Another program took the desktop clipboard: our copy is out of date.
    if (TakenElsewhere(s)) {
        s.formats.clear();
        s.order.clear();
        FreeHandles(s);
        s.published = nullptr;
        s.owner = nullptr;
    }
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    if (!OpenedByCaller(s)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (s.changed)
        Publish(s);
    s.open = false;
    s.openThread = 0;
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    if (!OpenedByCaller(s)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    s.formats.clear();
    s.order.clear();
    FreeHandles(s);
    s.owner = s.openWindow;
    s.changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    if (!OpenedByCaller(s) || format == 0 || !data) {
        // Rendering on request (a null block) is not offered.
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (format == CF_ENHMETAFILE)
        return SetMetafile(s, static_cast<HENHMETAFILE>(data));
    const SIZE_T size = GlobalSize(data);
    const void* p = GlobalLock(data);
    if (!p && size) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    std::vector<BYTE> bytes(static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + size);
    if (p)
        GlobalUnlock(data);
    GlobalFree(data);
    if (!s.formats.count(format))
        s.order.push_back(format);
    s.formats[format] = std::move(bytes);
    if (auto it = s.handles.find(format); it != s.handles.end()) {
        GlobalFree(it->second);
        s.handles.erase(it);
    }
    s.changed = true;
    HGLOBAL own = CopyToBlock(s.formats[format]);
    s.handles[format] = own;
    return own;
}

HANDLE GetClipboardData(UINT format)
{
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    if (!OpenedByCaller(s)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (format == CF_ENHMETAFILE)
        return GetMetafile(s);
    if (auto it = s.handles.find(format); it != s.handles.end())
        return it->second;
    std::vector<BYTE> bytes;
    if (auto it = s.formats.find(format); it != s.formats.end()) {
        bytes = it->second;
    } else if (!s.published) {
        auto external = FromDesktop(format);
        if (!external)
            return nullptr;
        bytes = std::move(*external);
    } else {
        return nullptr;
    }
    HGLOBAL block = CopyToBlock(bytes);
    if (block)
        s.handles[format] = block;
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    // Our copy is dropped at the next opening; until then it is not offered.
    if (TakenElsewhere(s))
        return FromDesktop(format) ? TRUE : FALSE;
    if (s.formats.count(format))
        return TRUE;
    return !s.published && FromDesktop(format) ? TRUE : FALSE;
}

UINT EnumClipboardFormats(UINT previous)
{
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    if (!OpenedByCaller(s))
        return 0;
    if (previous == 0)
        return s.order.empty() ? 0 : s.order.front();
    auto it = std::find(s.order.begin(), s.order.end(), previous);
    return it == s.order.end() || it + 1 == s.order.end() ? 0 : *(it + 1);
}

int CountClipboardFormats()
{
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.formats.size());
}

HWND GetClipboardOwner()
{
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    return s.owner;
}

UINT RegisterClipboardFormatW(LPCWSTR name) { return RegisterWindowMessageW(name); }

int GetClipboardFormatNameW(UINT format, LPWSTR buffer, int capacity)
{
    if (!buffer || capacity <= 0)
        return 0;
    const std::wstring name = RegisteredNameOf(format);
    if (name.empty())
        return 0;
    const int n = std::min<int>(static_cast<int>(name.size()), capacity - 1);
    std::copy_n(name.begin(), n, buffer);
    buffer[n] = L'\0';
    return n;
}

#include "imaging/buffer/DIBFactory.h"

#include "common/diagnostics/DebugTrace.h"
#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/DibFactoryHolder.h"
#include "imaging/buffer/DibMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

LONG Absolute(LONG v) { return v < 0 ? -v : v; }

// The registry tells buffers over one address apart by their whole
// geometry: two buffers of the same byte count but other sizes are not the
// same image.
bool SameGeometry(const CDIB& dib, LONG width, LONG height, int bitCount, bool grey16)
{
    const BITMAPINFOHEADER* h = dib.GetHeader();
    return h && dib.GetWidth() == Absolute(width) && dib.GetHeight() == Absolute(height) &&
           dib.GetBitCount() == bitCount && (h->biCompression == BI_GREY16) == grey16;
}

bool SameGeometry(const CDIB& dib, const CDIB& other)
{
    const BITMAPINFOHEADER* h = other.GetHeader();
    return h && SameGeometry(dib, h->biWidth, h->biHeight, h->biBitCount, h->biCompression == BI_GREY16) &&
           dib.GetStride() == other.GetStride();
}

} // namespace

CDIBFactory::~CDIBFactory()
{
    std::map<ULONGLONG, List> left;
    {
        Guard guard(lock_);
        left.swap(registry_);
    }
    // Buffers still held elsewhere live on without a registry.
}

std::shared_ptr<CDIBFactory> CDIBFactory::GetInstance() { return DibFactoryHolder().Get(); }

void CreateDIBFactory()
{
    DibFactoryHolder().Create([] { return std::make_shared<CDIBFactory>(); });
}

void DestroyDIBFactory() { DibFactoryHolder().Release(); }

void CDIBFactory::SetFailed()
{
    Guard guard(lock_);
    allocationFailed_ = true;
}

bool CDIBFactory::HasAllocationFailed()
{
    Guard guard(lock_);
    return allocationFailed_;
}

void CDIBFactory::ClearAllocationFailed()
{
    Guard guard(lock_);
    allocationFailed_ = false;
}

CDIBPtr CDIBFactory::ListNew(CDIBPtr dib)
{
    Guard guard(lock_);
    const SIZE_T bytes = dib->GetImageBytes();
    registry_[dib->GetRegistryKey()].push_back(Item{dib, bytes});
    return dib;
}

CDIBPtr CDIBFactory::GetDIB(LONG width, LONG height, int bitCount, int colorCount, const RGBQUAD* colorTable,
                            BYTE* pixels, bool grey16, DWORD flags)
{
    Guard guard(lock_);
    if (pixels) {
        auto entry = registry_.find(reinterpret_cast<ULONGLONG>(pixels));
        if (entry != registry_.end()) {
            for (const Item& item : entry->second)
                if (SameGeometry(*item.dib, width, height, bitCount, grey16))
                    return item.dib;
            if (!entry->second.empty()) {
                try {
                    CDIBPtr view(CDIB::MakeView(width, height, bitCount, colorCount, colorTable, grey16,
                                                entry->second.front().dib, 0)
                                     .release());
                    entry->second.push_back(Item{view, view->GetImageBytes()});
                    return view;
                } catch (...) {
                    allocationFailed_ = true;
                    return {};
                }
            }
            registry_.erase(entry);
        }
    }
    std::unique_ptr<CDIB> made;
    try {
        made = CDIB::Allocate(width, height, bitCount, colorCount, colorTable, pixels, grey16, allowTiledFallback_,
                              flags);
    } catch (...) {
        allocationFailed_ = true;
        // In floating point: the product of a refused size may pass 64 bits.
        const long long kb = std::llround(static_cast<long double>(width) * bitCount * height / 8192);
        DebugTrace(L"CDIBFactory::GetDIB: DIB allocation failed (%d x %d x %d BPP - %lld KB)\n", width, height,
                   bitCount, kb);
        Report();
        return {};
    }
    return ListNew(CDIBPtr(made.release()));
}

CDIBPtr CDIBFactory::CreateView(LONG width, LONG height, int bitCount, int colorCount, const RGBQUAD* colorTable,
                                bool grey16, const CDIBPtr& parent, SIZE_T offset)
{
    CDIBPtr view;
    try {
        view.Reset(CDIB::MakeView(width, height, bitCount, colorCount, colorTable, grey16, parent, offset).release());
    } catch (...) {
        SetFailed();
        return {};
    }
    return Register(view);
}

CDIBPtr CDIBFactory::CreateGrey8(LONG width, LONG height, BYTE* pixels)
{
    RGBQUAD ramp[256];
    for (int i = 0; i < 256; ++i)
        ramp[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    return GetDIB(width, height, 8, 256, ramp, pixels, false, 0);
}

CDIBPtr CDIBFactory::Register(const CDIBPtr& dib)
{
    if (!dib || !dib->GetPixels())
        return {};
    Guard guard(lock_);
    const SIZE_T bytes = dib->GetImageBytes();
    auto entry = registry_.find(dib->GetRegistryKey());
    if (entry != registry_.end()) {
        for (const Item& item : entry->second) {
            if (item.bytes == bytes && SameGeometry(*item.dib, *dib)) {
                dib->Disown();  // the listed buffer owns that memory
                return item.dib;
            }
        }
    }
    return ListNew(dib);
}

void CDIBFactory::ReleaseUnused(ULONGLONG key, const CDIB* dib)
{
    Guard guard(lock_);
    auto entry = registry_.find(key);
    if (entry == registry_.end())
        return;
    CDIBPtr dropped;
    List& list = entry->second;
    auto item = std::find_if(list.begin(), list.end(), [&](const Item& i) { return i.dib.Get() == dib; });
    if (item != list.end()) {
        dropped = std::move(item->dib);
        list.erase(item);
    }
    if (list.empty())
        registry_.erase(entry);
    // Released with the registry already consistent: freeing this buffer may
    // release its parent, which comes back here.
    dropped.Release();
}

CDIBPtr CDIBFactory::CreateFromHeaderAndBits(BYTE* header, BYTE* pixels)
{
    if (!pixels || !header) {
        FreeDibArray(header);
        FreeDibArray(pixels);
        return {};
    }
    Guard guard(lock_);
    const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(header);
    auto entry = registry_.find(reinterpret_cast<ULONGLONG>(pixels));
    try {
        if (entry != registry_.end()) {
            for (const Item& item : entry->second) {
                if (SameGeometry(*item.dib, h->biWidth, h->biHeight, h->biBitCount, h->biCompression == BI_GREY16)) {
                    FreeDibArray(header);
                    return item.dib;
                }
            }
            if (!entry->second.empty()) {
                CDIBPtr view(CDIB::MakeHeaderView(header, entry->second.front().dib).release());
                entry->second.push_back(Item{view, view->GetImageBytes()});
                return view;
            }
            registry_.erase(entry);
        }
        return ListNew(CDIBPtr(CDIB::Wrap(header, pixels).release()));
    } catch (...) {
        allocationFailed_ = true;
        return {};
    }
}

CDIBPtr CDIBFactory::CopyDIB(const CDIBPtr& source)
{
    CDIBPtr copy;
    try {
        if (source && (source->GetPixels() || source->IsTiled())) {
            const int bits = source->GetBitCount();
            const bool grey16 = source->IsGrey() && source->IsDeepColor();
            const int colors = source->GetColorCount();
            const RGBQUAD* table = source->GetColorTable();
            const LONG width = source->GetWidth(), height = source->GetHeight();
            if (source->IsTiled() || source->GetPixelFormat() == PixelFormatRGBA32 || bits == 32) {
                copy = GetDIB(width, height, bits, colors, table, nullptr, grey16, 0);
                if (copy) {
                    const SIZE_T bytes = std::min(copy->GetStride(), source->GetStride());
                    for (LONG i = 0; i < height; ++i)
                        std::memcpy(copy->GetRow(i), source->GetRow(i), bytes);
                }
            } else {
                const SIZE_T bytes = source->GetImageBytes();
                BYTE* pixels = AllocateDibArray(bytes);
                if (pixels) {
                    std::memcpy(pixels, source->GetPixels(), bytes);
                    copy = GetDIB(width, height, bits, colors, table, pixels, grey16, 0);
                }
            }
        }
    } catch (...) {
        copy.Release();
    }
    if (!copy) {
        SetFailed();
        return {};
    }
    copy->AddFlags(source->GetFlags());
    return copy;
}

CDIBPtr MakeContiguousDIB(const CDIBPtr& dib)
{
    if (!dib || !dib->IsTiled())
        return dib;
    std::shared_ptr<CDIBFactory> factory = CDIBFactory::GetInstance();
    if (!factory)
        return {};
    const bool allowTiles = factory->GetAllowTiledFallback();
    factory->SetAllowTiledFallback(false);
    CDIBPtr copy = factory->GetDIB(dib->GetWidth(), dib->GetHeight(), dib->GetBitCount(), 0, nullptr, nullptr, false, 0);
    if (copy) {
        copy->AddFlags(dib->GetFlags());
        const SIZE_T bytes = copy->GetStride();
        for (LONG i = 0; i < dib->GetHeight(); ++i)
            std::memcpy(copy->GetRow(i), dib->GetRow(i), bytes);
    }
    factory->SetAllowTiledFallback(allowTiles);
    return copy;
}

CDIBPtr CDIBFactory::CreateFromHGLOBAL(HGLOBAL block, bool copy)
{
    CDIBPtr made;
    try {
        if (copy) {
            made.Reset(CDIB::FromPackedBlock(block, false, true).release());
        } else {
            bool registered = false;
            const auto* data = static_cast<const BYTE*>(GlobalLock(block));
            if (data && GlobalSize(block) >= sizeof(BITMAPINFOHEADER)) {
                BITMAPINFOHEADER h;
                std::memcpy(&h, data, sizeof h);
                if (h.biBitCount == 32) {
                    const ULONGLONG key = reinterpret_cast<ULONGLONG>(data) + h.biSize + 4 * std::min<DWORD>(h.biClrUsed, 256);
                    Guard guard(lock_);
                    registered = registry_.count(key) != 0;
                }
            }
            if (data)
                GlobalUnlock(block);
            made.Reset(CDIB::FromPackedBlock(block, !registered, false).release());
        }
    } catch (...) {
        made.Release();
    }
    CDIBPtr result = Register(made);
    if (!result)
        SetFailed();
    return result;
}

CDIBPtr CDIBFactory::ListLoaded(const std::function<std::unique_ptr<CDIB>()>& load)
{
    // Loads run under the lock from start to end.
    Guard guard(lock_);
    try {
        CDIBPtr made(load().release());
        if (made && made->GetRegistryKey())
            return ListNew(made);
    } catch (...) {
    }
    allocationFailed_ = true;
    return {};
}

CDIBPtr CDIBFactory::LoadFromArchive(BinaryInputArchive& archive, bool forceTiled)
{
    return ListLoaded([&] { return CDIB::FromArchive(archive, allowTiledFallback_, forceTiled); });
}

CDIBPtr CDIBFactory::LoadFromFile(const wchar_t* path, bool forceTiled)
{
    return ListLoaded([&] { return CDIB::Load(path, allowTiledFallback_, forceTiled); });
}

void CDIBFactory::Report()
{
    Guard guard(lock_);
    DebugTrace(L"----------------------\n");
    DebugTrace(L"CDIBFactory DIB Report\n");
    DebugTrace(L"----------------------\n");
    std::vector<std::pair<ULONGLONG, ULONGLONG>> counted;
    int count = 0;
    float megabytes = 0;
    for (const auto& [key, list] : registry_) {
        for (const Item& item : list) {
            const ULONGLONG start = item.dib->GetRegistryKey();
            const bool seen = std::any_of(counted.begin(), counted.end(),
                                          [&](const auto& r) { return start >= r.first && start <= r.second; });
            if (seen)
                continue;
            ++count;
            megabytes += static_cast<float>(item.bytes) / 1048576.0f;
            counted.emplace_back(start, start + item.bytes);
        }
    }
    DebugTrace(L"Total: %d DIBs, %.1f MB\n", count, static_cast<double>(megabytes));
    DebugTrace(L"----------------------\n\n");
}

#include "framework/gdi/EnhMetafile.h"

#include "framework/gdi/DeviceContext.h"
#include "framework/user/HandleTable.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Comment records of this program start with this tag before the picture.
constexpr char kPictureTag[4] = {'P', 'X', 'Q', 'P'};
constexpr size_t kCommentHead = 12;  // type, size, data length

struct Metafile {
    std::vector<BYTE> bits;
};

HandleTable<Metafile>& Table()
{
    static HandleTable<Metafile> table;
    return table;
}

HENHMETAFILE Add(std::shared_ptr<Metafile> metafile)
{
    return reinterpret_cast<HENHMETAFILE>(Table().Add(std::move(metafile)));
}

std::shared_ptr<Metafile> Find(HENHMETAFILE handle)
{
    return handle ? Table().Find(reinterpret_cast<std::uint64_t>(handle)) : nullptr;
}

void Put32(std::vector<BYTE>& out, DWORD value)
{
    const size_t at = out.size();
    out.resize(at + 4);
    std::memcpy(out.data() + at, &value, 4);
}

DWORD Get32(const BYTE* p)
{
    DWORD value;
    std::memcpy(&value, p, 4);
    return value;
}

// The reference device: its size in pixels and its resolution.
struct Reference {
    QSize pixels{1920, 1080};
    int dpi = 96;
};

Reference ReferenceOf(HDC hdc)
{
    Reference r;
    if (auto dc = DcTable::Find(hdc)) {
        r.dpi = dc->Dpi();
        if (!dc->DeviceSize().isEmpty())
            r.pixels = dc->DeviceSize();
        return r;
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()); app && app->primaryScreen())
        r.pixels = app->primaryScreen()->size();
    r.dpi = DeviceContext().Dpi();
    return r;
}

LONG PixelsToHundredthsMm(long long pixels, int dpi) { return static_cast<LONG>(pixels * 2540 / dpi); }

// The records of `bits`, checked: each one inside the stated size, of at
// least 8 bytes and a multiple of 4; the first the header, the last the end.
bool CheckRecords(const BYTE* data, size_t size)
{
    if (!data || size < sizeof(ENHMETAHEADER))
        return false;
    ENHMETAHEADER header;
    std::memcpy(&header, data, sizeof header);
    if (header.iType != EMR_HEADER || header.dSignature != ENHMETA_SIGNATURE || header.nSize < 88 ||
        header.nSize % 4 != 0 || header.nBytes != size || header.nSize > size)
        return false;
    size_t at = 0;
    DWORD records = 0, last = 0;
    while (at < size) {
        if (size - at < 8)
            return false;
        const DWORD type = Get32(data + at), length = Get32(data + at + 4);
        if (length < 8 || length % 4 != 0 || length > size - at)
            return false;
        last = type;
        at += length;
        ++records;
    }
    return last == EMR_EOF && records == header.nRecords;
}

} // namespace

HDC CreateEnhMetaFileW(HDC reference, LPCWSTR fileName, const RECT* frame, LPCWSTR)
{
    if (fileName)
        return nullptr;
    const Reference r = ReferenceOf(reference);
    HDC hdc = CreateCompatibleDC(nullptr);
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return nullptr;
    dc->kind = DeviceContext::Kind::Metafile;
    dc->metafileSize = r.pixels;
    dc->metafileDpi = r.dpi;
    if (frame)
        dc->metafileFrame = *frame;
    return hdc;
}

HENHMETAFILE CloseEnhMetaFile(HDC hdc)
{
    auto dc = DcTable::Find(hdc);
    if (!dc || dc->kind != DeviceContext::Kind::Metafile)
        return nullptr;
    const Reference r{dc->metafileSize, dc->metafileDpi};
    const QRect drawn = dc->recordedBounds;
    ENHMETAHEADER header{};
    header.iType = EMR_HEADER;
    header.nSize = sizeof(ENHMETAHEADER);
    header.rclBounds = drawn.isEmpty() ? RECTL{0, 0, -1, -1} : RECTL{drawn.left(), drawn.top(), drawn.right(), drawn.bottom()};
    header.rclFrame = dc->metafileFrame ? *dc->metafileFrame
                                        : RECTL{PixelsToHundredthsMm(header.rclBounds.left, r.dpi),
                                                 PixelsToHundredthsMm(header.rclBounds.top, r.dpi),
                                                 PixelsToHundredthsMm(header.rclBounds.right, r.dpi),
                                                 PixelsToHundredthsMm(header.rclBounds.bottom, r.dpi)};
    header.dSignature = ENHMETA_SIGNATURE;
    header.nVersion = 0x10000;
    header.szlDevice = SIZEL{r.pixels.width(), r.pixels.height()};
    header.szlMillimeters = SIZEL{static_cast<LONG>(r.pixels.width() * 254LL / (10 * r.dpi)),
                                  static_cast<LONG>(r.pixels.height() * 254LL / (10 * r.dpi))};
    header.szlMicrometers = SIZEL{header.szlMillimeters.cx * 1000, header.szlMillimeters.cy * 1000};

    std::vector<BYTE> bits(sizeof header);
    for (const QByteArray& picture : dc->recorded) {
        const size_t data = sizeof kPictureTag + static_cast<size_t>(picture.size());
        const size_t padded = (data + 3) / 4 * 4;
        Put32(bits, EMR_GDICOMMENT);
        Put32(bits, static_cast<DWORD>(kCommentHead + padded));
        Put32(bits, static_cast<DWORD>(data));
        bits.insert(bits.end(), kPictureTag, kPictureTag + sizeof kPictureTag);
        bits.insert(bits.end(), picture.begin(), picture.end());
        bits.resize(bits.size() + padded - data, 0);
    }
    Put32(bits, EMR_EOF);
    Put32(bits, 20);
    Put32(bits, 0);   // palette entries
    Put32(bits, 16);  // their offset
    Put32(bits, 20);  // this record's size, again
    header.nBytes = static_cast<DWORD>(bits.size());
    header.nRecords = static_cast<DWORD>(dc->recorded.size() + 2);
    header.nHandles = 1;
    std::memcpy(bits.data(), &header, sizeof header);
    DeleteDC(hdc);
    auto metafile = std::make_shared<Metafile>();
    metafile->bits = std::move(bits);
    return Add(std::move(metafile));
}

BOOL DeleteEnhMetaFile(HENHMETAFILE handle)
{
    return handle && Table().Remove(reinterpret_cast<std::uint64_t>(handle)) ? TRUE : FALSE;
}

UINT GetEnhMetaFileHeader(HENHMETAFILE handle, UINT size, ENHMETAHEADER* header)
{
    auto metafile = Find(handle);
    if (!metafile)
        return 0;
    if (!header)
        return sizeof(ENHMETAHEADER);
    const UINT copied = std::min<UINT>(size, sizeof(ENHMETAHEADER));
    std::memcpy(header, metafile->bits.data(), copied);
    return copied;
}

UINT GetEnhMetaFileBits(HENHMETAFILE handle, UINT size, BYTE* data)
{
    auto metafile = Find(handle);
    if (!metafile)
        return 0;
    const auto total = static_cast<UINT>(metafile->bits.size());
    if (!data)
        return total;
    if (size < total)
        return 0;
    std::memcpy(data, metafile->bits.data(), total);
    return total;
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data)
{
    if (!CheckRecords(data, size))
        return nullptr;
    auto metafile = std::make_shared<Metafile>();
    metafile->bits.assign(data, data + size);
    return Add(std::move(metafile));
}

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE handle, const RECT* rect)
{
    auto dc = DcTable::Find(hdc);
    auto metafile = Find(handle);
    if (!dc || !metafile || !rect)
        return FALSE;
    const std::vector<BYTE>& bits = metafile->bits;
    ENHMETAHEADER header;
    std::memcpy(&header, bits.data(), sizeof header);
    // The frame in reference pixels; its inclusive right and bottom edges
    // make it one unit wider and taller.
    const double perUnitX = header.szlMillimeters.cx > 0 ? header.szlDevice.cx / (header.szlMillimeters.cx * 100.0) : 0;
    const double perUnitY = header.szlMillimeters.cy > 0 ? header.szlDevice.cy / (header.szlMillimeters.cy * 100.0) : 0;
    const QRectF frame(header.rclFrame.left * perUnitX, header.rclFrame.top * perUnitY,
                       (header.rclFrame.right - header.rclFrame.left) * perUnitX,
                       (header.rclFrame.bottom - header.rclFrame.top) * perUnitY);
    if (frame.width() <= 0 || frame.height() <= 0)
        return TRUE;  // nothing to place
    const QRect target(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
    DrawScope scope(*dc, target.normalized());
    if (!scope.Ok())
        return FALSE;
    QPainter& painter = scope.Painter();
    const QTransform place = QTransform::fromTranslate(-frame.left(), -frame.top()) *
                             QTransform::fromScale((rect->right - rect->left) / frame.width(),
                                                   (rect->bottom - rect->top) / frame.height()) *
                             QTransform::fromTranslate(rect->left, rect->top);
    painter.setTransform(place * painter.transform());
    size_t at = header.nSize;
    while (at + 8 <= bits.size()) {
        const DWORD type = Get32(bits.data() + at), length = Get32(bits.data() + at + 4);
        if (type == EMR_GDICOMMENT && length >= kCommentHead + sizeof kPictureTag) {
            const DWORD data = Get32(bits.data() + at + 8);
            const BYTE* p = bits.data() + at + kCommentHead;
            if (data >= sizeof kPictureTag && data <= length - kCommentHead &&
                std::memcmp(p, kPictureTag, sizeof kPictureTag) == 0) {
                QPicture picture;
                picture.setData(reinterpret_cast<const char*>(p + sizeof kPictureTag), data - sizeof kPictureTag);
                painter.drawPicture(0, 0, picture);
            }
        }
        at += length;
    }
    return TRUE;
}

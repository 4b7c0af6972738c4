#include "framework/ole/MimeFormats.h"

#include "framework/ole/Clipboard.h"
#include "framework/ole/DropFiles.h"
#include "framework/user/Messaging.h"
#include "platform/BitmapRecords.h"
#include "platform/PackedDib.h"

#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <cstring>
#include <limits>

namespace {

std::vector<BYTE> PackedDibOf(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const LONG w = image.width(), h = image.height();
    const size_t bits = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (bits > std::numeric_limits<DWORD>::max())
        return {};  // a DIB counts its bits in 32 bits
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB, static_cast<DWORD>(bits), 0, 0, 0, 0};
    std::vector<BYTE> out(sizeof header + bits);
    std::memcpy(out.data(), &header, sizeof header);
    for (LONG y = 0; y < h; ++y) // bottom-up rows
        std::memcpy(out.data() + sizeof header + static_cast<size_t>(h - 1 - y) * w * 4, image.constScanLine(y),
                    static_cast<size_t>(w) * 4);
    return out;
}

QImage ImageOfPackedDib(const std::vector<BYTE>& dib)
{
    PackedDibLayout layout;
    if (!CheckPackedDib(dib.data(), dib.size(), &layout))
        return {};
    const BITMAPINFOHEADER& h = layout.header;
    if ((h.biBitCount != 32 && h.biBitCount != 24) || layout.stride == 0)
        return {};
    const bool bottomUp = h.biHeight > 0;
    const LONG height = static_cast<LONG>(layout.rows);
    const LONG stride = static_cast<LONG>(layout.stride);
    const size_t offset = layout.bitsOffset;
    QImage view(dib.data() + offset, h.biWidth, height, stride,
                h.biBitCount == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888);
    return bottomUp ? view.mirrored(false, true) : view.copy();
}

std::vector<BYTE> WideTextBytes(const QString& text)
{
    const std::u16string units = text.toStdU16String();
    std::vector<BYTE> bytes((units.size() + 1) * 2, 0);
    std::memcpy(bytes.data(), units.data(), units.size() * 2);
    return bytes;
}

std::wstring NulTerminatedWide(const std::vector<BYTE>& bytes)
{
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    units.resize(std::char_traits<char16_t>::length(units.c_str()));
    return QString::fromStdU16String(units).toStdWString();
}

// Local files among the URLs; the others (web addresses, remote shares a
// program offers) have no path here.
std::vector<std::wstring> LocalFiles(const QMimeData& mime)
{
    std::vector<std::wstring> paths;
    for (const QUrl& url : mime.urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths.push_back(url.toLocalFile().toStdWString());
    }
    return paths;
}

} // namespace

std::string MimeTypeOfRegisteredFormat(const std::wstring& name)
{
    return "application/x-pixory-format;name=\"" + QString::fromStdWString(name).toUtf8().toStdString() + "\"";
}

void AddFormatToMime(QMimeData& mime, UINT format, const std::vector<BYTE>& bytes)
{
    if (format == CF_UNICODETEXT) {
        mime.setText(QString::fromStdWString(NulTerminatedWide(bytes)));
    } else if (format == CF_DIB) {
        mime.setImageData(ImageOfPackedDib(bytes));
    } else if (format == CF_HDROP) {
        QList<QUrl> urls;
        if (const auto names = ReadDropFiles(bytes.data(), bytes.size()))
            for (const std::wstring& name : *names)
                urls.push_back(QUrl::fromLocalFile(QString::fromStdWString(name)));
        if (!urls.isEmpty())
            mime.setUrls(urls);
    } else if (format >= WM_REGISTERED_FIRST) {
        const std::wstring name = RegisteredNameOf(format);
        if (!name.empty())
            mime.setData(QString::fromStdString(MimeTypeOfRegisteredFormat(name)),
                         QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
    }
}

std::optional<std::vector<BYTE>> FormatFromMime(const QMimeData& mime, UINT format)
{
    if ((format == CF_UNICODETEXT || format == CF_TEXT) && mime.hasText()) {
        const QString text = mime.text();
        if (format == CF_TEXT) {
            const QByteArray latin = text.toLatin1();
            std::vector<BYTE> bytes(latin.begin(), latin.end());
            bytes.push_back(0);
            return bytes;
        }
        return WideTextBytes(text);
    }
    if (format == CF_DIB && mime.hasImage())
        return PackedDibOf(qvariant_cast<QImage>(mime.imageData()));
    if (format == CF_HDROP && mime.hasUrls()) {
        const std::vector<std::wstring> paths = LocalFiles(mime);
        if (paths.empty())
            return std::nullopt;
        return BuildDropFiles(paths);
    }
    if (format >= WM_REGISTERED_FIRST) {
        const std::wstring name = RegisteredNameOf(format);
        const QString type = QString::fromStdString(MimeTypeOfRegisteredFormat(name));
        if (!name.empty() && mime.hasFormat(type)) {
            const QByteArray data = mime.data(type);
            return std::vector<BYTE>(data.begin(), data.end());
        }
    }
    return std::nullopt;
}

std::vector<UINT> FormatsInMime(const QMimeData& mime)
{
    std::vector<UINT> formats;
    if (mime.hasUrls() && !LocalFiles(mime).empty())
        formats.push_back(CF_HDROP);
    if (mime.hasText()) {
        formats.push_back(CF_UNICODETEXT);
        formats.push_back(CF_TEXT);
    }
    if (mime.hasImage())
        formats.push_back(CF_DIB);
    const std::string prefix = "application/x-pixory-format;name=\"";
    for (const QString& type : mime.formats()) {
        const std::string t = type.toStdString();
        if (t.rfind(prefix, 0) != 0 || t.size() < prefix.size() + 1 || t.back() != '"')
            continue;
        const std::wstring name = QString::fromStdString(t.substr(prefix.size(), t.size() - prefix.size() - 1)).toStdWString();
        if (UINT format = RegisterClipboardFormatW(name.c_str()))
            formats.push_back(format);
    }
    return formats;
}

#include "imagingui/resources/ImageResources.h"

#include "framework/res/Resources.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"

#include <QImage>

#include <climits>
#include <cstring>
#include <vector>

namespace {

struct Layout {
    QImage image;
    int bits = 24;
    std::vector<RGBQUAD> table;
};

Layout Normalised(const QImage& decoded)
{
    Layout layout;
    if (decoded.hasAlphaChannel()) {
        layout.image = decoded.convertToFormat(QImage::Format_ARGB32);  // bytes B, G, R, A
        layout.bits = 32;
    } else if (decoded.format() == QImage::Format_Grayscale8 || decoded.isGrayscale()) {
        layout.image = decoded.convertToFormat(QImage::Format_Grayscale8);
        layout.bits = 8;
        for (int i = 0; i < 256; ++i)
            layout.table.push_back(RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0});
    } else if (decoded.format() == QImage::Format_Indexed8) {
        layout.image = decoded;
        layout.bits = 8;
        for (QRgb colour : decoded.colorTable())
            layout.table.push_back(RGBQUAD{BYTE(qBlue(colour)), BYTE(qGreen(colour)), BYTE(qRed(colour)), 0});
    } else {
        layout.image = decoded.convertToFormat(QImage::Format_BGR888);
        layout.bits = 24;
    }
    return layout;
}

}  // namespace

CDIBPtr DecodeImageBytes(const BYTE* data, SIZE_T size)
{
    auto factory = CDIBFactory::GetInstance();
    if (!factory || !data || size == 0 || size > static_cast<SIZE_T>(INT_MAX))
        return {};
    const QImage decoded = QImage::fromData(data, static_cast<int>(size));
    if (decoded.isNull())
        return {};
    const Layout layout = Normalised(decoded);
    if (layout.image.isNull())
        return {};
    const LONG width = layout.image.width(), height = layout.image.height();
    CDIBPtr dib = factory->GetDIB(width, height, layout.bits, static_cast<int>(layout.table.size()),
                                  layout.table.empty() ? nullptr : layout.table.data(), nullptr, false, 0);
    if (!dib)
        return {};
    const SIZE_T rowBytes = static_cast<SIZE_T>(width) * layout.bits / 8;
    for (LONG y = 0; y < height; ++y)
        std::memcpy(dib->GetRow(height - 1 - y), layout.image.constScanLine(y), rowBytes);
    return dib;
}

CDIBPtr LoadImageResource(HMODULE module, UINT id, LPCWSTR type)
{
    const ResourceBytes bytes = FindResourceBytes(module, MAKEINTRESOURCEW(id), type);
    if (!bytes)
        return {};
    return DecodeImageBytes(bytes.data, bytes.size);
}

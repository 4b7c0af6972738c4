#include "imageview/view/ViewRows.h"

#include "framework/gdi/DeviceContext.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"

#include <cstring>

#include <QImage>

void ViewRows::Resize(LONG width, LONG height)
{
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    stride_ = (static_cast<std::size_t>(width_) * 3 + 3) & ~static_cast<std::size_t>(3);
    bytes_.assign(stride_ * static_cast<std::size_t>(height_), 0);
}

void ViewRows::Blit(HDC hdc, int x, int y, const RECT& source) const
{
    const RECT clipped{std::max<LONG>(source.left, 0), std::max<LONG>(source.top, 0), std::min(source.right, width_),
                       std::min(source.bottom, height_)};
    if (clipped.right <= clipped.left || clipped.bottom <= clipped.top)
        return;
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return;
    x += clipped.left - source.left;
    y += clipped.top - source.top;
    const int w = clipped.right - clipped.left, h = clipped.bottom - clipped.top;
    // A view over the rows, no copy: the painter converts while it draws.
    const QImage rows(bytes_.data(), width_, height_, static_cast<qsizetype>(stride_), QImage::Format_BGR888);
    DrawScope scope(*dc, QRect(x, y, w, h));
    if (!scope.Ok())
        return;
    scope.Painter().setCompositionMode(QPainter::CompositionMode_Source);
    scope.Painter().drawImage(QPoint(x, y), rows, QRect(clipped.left, clipped.top, w, h));
}

CDIBPtr ViewRows::CopyToBuffer(const RECT& part) const
{
    const LONG left = std::max<LONG>(part.left, 0), top = std::max<LONG>(part.top, 0);
    const LONG right = std::min(part.right, width_), bottom = std::min(part.bottom, height_);
    const auto factory = CDIBFactory::GetInstance();
    if (!factory || right <= left || bottom <= top)
        return CDIBPtr();
    const LONG w = right - left, h = bottom - top;
    CDIBPtr buffer = factory->GetDIB(w, h, 24, 0, nullptr, nullptr, false, 0);
    if (!buffer)
        return buffer;
    const bool bottomUp = buffer->GetHeader()->biHeight > 0;
    for (LONG y = 0; y < h; ++y)
        if (BYTE* row = buffer->GetRow(bottomUp ? h - 1 - y : y))
            std::memcpy(row, Row(top + y) + static_cast<std::size_t>(left) * 3, static_cast<std::size_t>(w) * 3);
    return buffer;
}

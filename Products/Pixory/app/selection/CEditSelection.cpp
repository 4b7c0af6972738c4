#include "app/selection/CEditSelection.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/masks/MaskFigures.h"
#include "imaging/masks/MaskOperations.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// A blank 8-bit grey image, or an empty handle when none can be had.
CDIBPtr MakeBlankMask(LONG width, LONG height)
{
    auto factory = CDIBFactory::GetInstance();
    if (!factory || width <= 0 || height <= 0)
        return {};
    CDIBPtr mask = factory->CreateGrey8(width, height, nullptr);
    if (mask)
        for (LONG row = 0; row < height; ++row)
            std::memset(mask->GetRow(row), 0, mask->GetStride());
    return mask;
}

CDIBPtr CopyImage(const CDIBPtr& image)
{
    auto factory = CDIBFactory::GetInstance();
    return factory && image ? factory->CopyDIB(image) : CDIBPtr();
}

LONG Limit(LONG value, LONG high) { return std::clamp<LONG>(value, 0, high); }

}  // namespace

CEditSelection::CEditSelection(LONG width, LONG height) { Init(width, height); }

CEditSelection::CEditSelection(const CDIBPtr& mask)
{
    Init(mask ? mask->GetWidth() : 0, mask ? mask->GetHeight() : 0);
    if (CDIBPtr copy = CopyImage(mask))
        m_mask = copy;
    Update();
}

CEditSelection::CEditSelection(const CEditSelection& other)
{
    Init(other.GetWidth(), other.GetHeight());
    if (!other.IsEmpty()) {
        if (CDIBPtr copy = CopyImage(other.m_mask))
            m_mask = copy;
        m_bounds = other.m_bounds;
    }
    m_empty = other.m_empty;
    m_stroke = other.m_stroke;
}

void CEditSelection::Init(LONG width, LONG height)
{
    m_empty = 1;
    m_combineMode = Replace;
    m_width = width;
    m_height = height;
    m_points.clear();
    m_points.reserve(kInitialPointCapacity);
    ResetBounds();
    m_mask = MakeBlankMask(width, height);
    m_stroke = 0;
}

void CEditSelection::ZeroMask()
{
    for (LONG row = 0; row < m_mask->GetHeight(); ++row)
        std::memset(m_mask->GetRow(row), 0, m_mask->GetStride());
}

void CEditSelection::SetCombineMode(int mode)
{
    m_combineMode = mode;
    if (mode == Replace || m_empty == 1)
        ResetBounds();
    if (m_empty == 1)
        m_combineMode = Replace;
    m_points.clear();
}

void CEditSelection::AddPolygonPoint(POINT point)
{
    // The vector doubles its room when full, as the figure's array did.
    m_bounds.left = std::min(m_bounds.left, point.x);
    m_bounds.top = std::min(m_bounds.top, point.y);
    m_bounds.right = std::max(m_bounds.right, point.x + 1);
    m_bounds.bottom = std::max(m_bounds.bottom, point.y + 1);
    m_points.push_back(point);
}

void CEditSelection::FillPolygon()
{
    if (!m_mask)
        return;
    switch (m_combineMode) {
    case Replace:
        ZeroMask();
        FillMaskPolygon(m_mask, m_points.data(), m_points.size(), 255);
        break;
    case Add: FillMaskPolygon(m_mask, m_points.data(), m_points.size(), 255); break;
    case Subtract: FillMaskPolygon(m_mask, m_points.data(), m_points.size(), 0); break;
    default: break;
    }
    Update();
}

void CEditSelection::DrawShape(RECT box, int mode, int shape)
{
    if (!m_mask)
        return;
    if (box.left > box.right)
        std::swap(box.left, box.right);
    if (box.top > box.bottom)
        std::swap(box.top, box.bottom);
    const int effective = m_empty == 1 ? Replace : mode;
    BYTE value = 255;
    switch (effective) {
    case Replace:
        SetCombineMode(Replace);
        ZeroMask();
        if (shape == ShapeEllipse) {
            // An ellipse dragged beyond the image keeps a one-pixel margin.
            if (box.left < 0)
                box.left = 1;
            if (box.top < 0)
                box.top = 1;
            if (box.right > m_width)
                box.right = m_width - 1;
            if (box.bottom > m_height)
                box.bottom = m_height - 1;
        }
        break;
    case Add: break;
    case Subtract: value = 0; break;
    default: Update(); return;
    }
    if (shape == ShapeEllipse)
        FillMaskEllipse(m_mask, box, value);
    else
        FillMaskRectangle(m_mask, box, value);
    Update();
}

void CEditSelection::SelectAll()
{
    if (!m_mask)
        return;
    FillMaskRectangle(m_mask, RECT{0, 0, m_mask->GetWidth(), m_mask->GetHeight()}, 255);
    Update();
}

void CEditSelection::Invert()
{
    if (!m_mask)
        return;
    InvertMask(m_mask);
    // Inverting touches whole rows; the bytes beyond the width stay 0.
    const LONG width = m_mask->GetWidth();
    const SIZE_T padding = m_mask->GetStride() - static_cast<SIZE_T>(width);
    if (padding)
        for (LONG row = 0; row < m_mask->GetHeight(); ++row)
            std::memset(m_mask->GetRow(row) + width, 0, padding);
    Update();
}

void CEditSelection::Clear()
{
    if (m_mask)
        ZeroMask();
    ResetBounds();
    m_points.clear();
    m_empty = 1;
}

void CEditSelection::Offset(LONG dx, LONG dy)
{
    if (!m_mask)
        return;
    const LONG width = m_mask->GetWidth();
    const LONG height = m_mask->GetHeight();
    CDIBPtr moved = MakeBlankMask(width, height);
    if (!moved)
        return;
    if (dx < width && dx > -width && dy < height && dy > -height) {
        const LONG firstColumn = std::max<LONG>(0, -dx);
        const LONG endColumn = std::min<LONG>(width, width - dx);
        for (LONG y = std::max<LONG>(0, -dy); y < std::min<LONG>(height, height - dy); ++y) {
            const BYTE* source = m_mask->GetRow(height - 1 - y);
            BYTE* target = moved->GetRow(height - 1 - (y + dy));
            std::memcpy(target + firstColumn + dx, source + firstColumn,
                        static_cast<std::size_t>(endColumn - firstColumn));
        }
    }
    m_mask = moved;
    m_bounds.left = Limit(m_bounds.left + dx, width);
    m_bounds.right = Limit(m_bounds.right + dx, width);
    m_bounds.top = Limit(m_bounds.top + dy, height);
    m_bounds.bottom = Limit(m_bounds.bottom + dy, height);
}

void CEditSelection::Update()
{
    m_empty = IsMaskEmpty() ? 1 : 0;
    m_bounds = GetMaskBounds(m_mask);
}

bool CEditSelection::IsMaskEmpty() const
{
    if (!m_mask)
        return true;
    // The pixels only: a row's padding is no part of the selection.
    const std::size_t width = static_cast<std::size_t>(m_mask->GetWidth());
    for (LONG row = 0; row < m_mask->GetHeight(); ++row) {
        const BYTE* bytes = m_mask->GetRow(row);
        std::size_t x = 0;
        for (; x + 8 <= width; x += 8) {
            std::uint64_t block;
            std::memcpy(&block, bytes + x, 8);
            if (block)
                return false;
        }
        for (; x < width; ++x)
            if (bytes[x])
                return false;
    }
    return true;
}

bool CEditSelection::IsSelected(POINT point) const
{
    if (!m_mask || point.x < 0 || point.y < 0 || point.x >= m_mask->GetWidth() || point.y >= m_mask->GetHeight())
        return false;
    return m_mask->GetRow(m_mask->GetHeight() - 1 - point.y)[point.x] != 0;
}

RECT CEditSelection::GetBounds() const
{
    if (m_bounds.left > m_bounds.right || m_bounds.top > m_bounds.bottom)
        return RECT{0, 0, 0, 0};
    return m_bounds;
}

CDIBPtr CEditSelection::CopyMask() const { return CopyImage(m_mask); }

LONG CEditSelection::GetWidth() const { return m_mask ? m_mask->GetWidth() : 0; }

LONG CEditSelection::GetHeight() const { return m_mask ? m_mask->GetHeight() : 0; }

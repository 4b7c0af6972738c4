#include "framework/gdiplus/Matrix.h"

#include <cmath>

namespace Gdiplus {

Status Matrix::GetElements(REAL* m) const
{
    if (!m)
        return SetStatus(InvalidParameter);
    m[0] = REAL(t_.m11());
    m[1] = REAL(t_.m12());
    m[2] = REAL(t_.m21());
    m[3] = REAL(t_.m22());
    m[4] = REAL(t_.dx());
    m[5] = REAL(t_.dy());
    return Ok;
}

Status Matrix::SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
{
    t_.setMatrix(m11, m12, 0, m21, m22, 0, dx, dy, 1);
    return Ok;
}

Status Matrix::Reset()
{
    t_.reset();
    return Ok;
}

Status Matrix::Combine(const QTransform& op, MatrixOrder order)
{
    if (order != MatrixOrderPrepend && order != MatrixOrderAppend)
        return SetStatus(InvalidParameter);
    // Row vectors: the operation applied first stands on the left.
    t_ = order == MatrixOrderPrepend ? op * t_ : t_ * op;
    return Ok;
}

Status Matrix::Multiply(const Matrix* other, MatrixOrder order)
{
    if (!other)
        return SetStatus(InvalidParameter);
    return Combine(other->t_, order);
}

Status Matrix::Translate(REAL dx, REAL dy, MatrixOrder order)
{
    return Combine(QTransform::fromTranslate(dx, dy), order);
}

Status Matrix::Scale(REAL sx, REAL sy, MatrixOrder order)
{
    return Combine(QTransform::fromScale(sx, sy), order);
}

Status Matrix::Rotate(REAL angle, MatrixOrder order)
{
    return Combine(QTransform().rotate(angle), order);
}

Status Matrix::RotateAt(REAL angle, const PointF& centre, MatrixOrder order)
{
    const QTransform op =
        QTransform::fromTranslate(-centre.X, -centre.Y) * QTransform().rotate(angle) * QTransform::fromTranslate(centre.X, centre.Y);
    return Combine(op, order);
}

Status Matrix::Shear(REAL sx, REAL sy, MatrixOrder order)
{
    return Combine(QTransform(1, sy, sx, 1, 0, 0), order);
}

Status Matrix::Invert()
{
    bool invertible = false;
    const QTransform inverse = t_.inverted(&invertible);
    if (!invertible)
        return SetStatus(InvalidParameter);
    t_ = inverse;
    return Ok;
}

Status Matrix::TransformPoints(PointF* points, INT count) const
{
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i) {
        const QPointF p = t_.map(QPointF(points[i].X, points[i].Y));
        points[i] = PointF(REAL(p.x()), REAL(p.y()));
    }
    return Ok;
}

Status Matrix::TransformPoints(Point* points, INT count) const
{
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i) {
        const QPointF p = t_.map(QPointF(points[i].X, points[i].Y));
        points[i] = Point(INT(std::lround(p.x())), INT(std::lround(p.y())));
    }
    return Ok;
}

} // namespace Gdiplus

#pragma once
// An affine transform (m11 m12 m21 m22 dx dy), points as row vectors:
// p' = p * M. Prepend applies the new operation before the existing ones.
#include "framework/gdiplus/GdiplusTypes.h"

#include <QTransform>

namespace Gdiplus {

class Matrix : public GdiplusBase {
public:
    Matrix() = default;
    Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) : t_(m11, m12, m21, m22, dx, dy) {}
    explicit Matrix(const QTransform& t) : t_(t) {}

    Matrix* Clone() const { return new Matrix(t_); }
    // Six values in the order m11, m12, m21, m22, dx, dy.
    Status GetElements(REAL* m) const;
    Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    REAL OffsetX() const { return REAL(t_.dx()); }
    REAL OffsetY() const { return REAL(t_.dy()); }
    Status Reset();
    Status Multiply(const Matrix* other, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    // Degrees, clockwise on a y-down surface.
    Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status RotateAt(REAL angle, const PointF& centre, MatrixOrder order = MatrixOrderPrepend);
    Status Shear(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    // InvalidParameter for a singular matrix, which stays unchanged.
    Status Invert();
    Status TransformPoints(PointF* points, INT count = 1) const;
    Status TransformPoints(Point* points, INT count = 1) const;
    BOOL IsInvertible() const { return t_.isInvertible(); }
    BOOL IsIdentity() const { return t_.isIdentity(); }
    BOOL Equals(const Matrix* other) const { return other && t_ == other->t_; }

    const QTransform& Q() const { return t_; }
    // Combines `op` with the matrix in the given order.
    Status Combine(const QTransform& op, MatrixOrder order);

private:
    QTransform t_;
};

} // namespace Gdiplus

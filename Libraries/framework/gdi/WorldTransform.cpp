#include "framework/gdi/WorldTransform.h"

#include "framework/gdi/DeviceContext.h"

namespace {

QTransform FromXform(const XFORM& x) { return QTransform(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy); }

XFORM ToXform(const QTransform& t)
{
    return XFORM{static_cast<float>(t.m11()), static_cast<float>(t.m12()), static_cast<float>(t.m21()),
                 static_cast<float>(t.m22()), static_cast<float>(t.dx()),  static_cast<float>(t.dy())};
}

} // namespace

int SetGraphicsMode(HDC hdc, int mode)
{
    auto dc = DcTable::Find(hdc);
    if (!dc || (mode != GM_COMPATIBLE && mode != GM_ADVANCED))
        return 0;
    if (mode == GM_COMPATIBLE && !dc->state.world.isIdentity())
        return 0;
    const int old = dc->state.graphicsMode;
    dc->state.graphicsMode = mode;
    return old;
}

int GetGraphicsMode(HDC hdc)
{
    auto dc = DcTable::Find(hdc);
    return dc ? dc->state.graphicsMode : 0;
}

BOOL SetWorldTransform(HDC hdc, const XFORM* transform)
{
    auto dc = DcTable::Find(hdc);
    if (!dc || !transform || dc->state.graphicsMode != GM_ADVANCED)
        return FALSE;
    const QTransform t = FromXform(*transform);
    if (!t.isInvertible())
        return FALSE;
    dc->state.world = t;
    return TRUE;
}

BOOL GetWorldTransform(HDC hdc, XFORM* transform)
{
    auto dc = DcTable::Find(hdc);
    if (!dc || !transform)
        return FALSE;
    *transform = ToXform(dc->state.world);
    return TRUE;
}

BOOL ModifyWorldTransform(HDC hdc, const XFORM* transform, DWORD mode)
{
    auto dc = DcTable::Find(hdc);
    if (!dc)
        return FALSE;
    if (mode == MWT_IDENTITY) {
        dc->state.world = QTransform();
        return TRUE;
    }
    if (!transform || dc->state.graphicsMode != GM_ADVANCED || (mode != MWT_LEFTMULTIPLY && mode != MWT_RIGHTMULTIPLY))
        return FALSE;
    // Qt's product applies its left operand first, as GDI's left multiply.
    const QTransform t = mode == MWT_LEFTMULTIPLY ? FromXform(*transform) * dc->state.world
                                                  : dc->state.world * FromXform(*transform);
    if (!t.isInvertible())
        return FALSE;
    dc->state.world = t;
    return TRUE;
}

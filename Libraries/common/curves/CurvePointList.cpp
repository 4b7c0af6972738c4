#include "common/curves/CurvePointList.h"

#include <algorithm>

bool CurvePointList::Insert(LONG x, LONG y) {
  CurvePoint point;
  point.halfSize = kHalfSize;
  point.MoveTo(x, y);
  // A dragged point may have moved past a neighbour, so search rather than
  // bisect.
  auto position = std::find_if(m_points.begin(), m_points.end(),
                               [x](const CurvePoint& p) { return p.x > x; });
  m_points.insert(position, point);
  return true;
}

bool CurvePointList::RemoveAt(int index) {
  if (index < 0 || index >= Count()) return false;
  m_points.erase(m_points.begin() + index);
  return true;
}

int CurvePointList::HitTest(LONG x, LONG y) const {
  for (int i = 0; i < Count(); ++i) {
    const CurveBox& box = m_points[static_cast<std::size_t>(i)].box;
    if (x >= box.left - kHitMargin && x < box.right + kHitMargin && y >= box.top - kHitMargin &&
        y < box.bottom + kHitMargin) {
      return i;
    }
  }
  return -1;
}

int CurvePointList::FindX(LONG x) const {
  for (int i = 0; i < Count(); ++i) {
    if (m_points[static_cast<std::size_t>(i)].x == x) return i;
  }
  return -1;
}

void CurvePointList::DrawAll(ICurvePointCanvas& canvas) const {
  for (const CurvePoint& point : m_points) point.Draw(canvas);
}

#pragma once
// The control points of a curve editor, kept in ascending order of x.
#include "common/curves/CurvePoint.h"

#include <vector>

class CurvePointList {
 public:
  static constexpr LONG kHalfSize = 3;
  // How far around its box a point still answers a click.
  static constexpr LONG kHitMargin = 5;

  // Inserts a point (half size 3, flags clear) after every point with an x
  // not greater than the new one. Always true.
  bool Insert(LONG x, LONG y);
  // False for an index that is not below the count.
  bool RemoveAt(int index);
  int Count() const { return static_cast<int>(m_points.size()); }
  // No check: the index must be below the count.
  CurvePoint& At(int index) { return m_points[static_cast<std::size_t>(index)]; }
  const CurvePoint& At(int index) const { return m_points[static_cast<std::size_t>(index)]; }
  // The first point whose box, grown by the margin, holds the position (right
  // and bottom edges excluded); -1 when none.
  int HitTest(LONG x, LONG y) const;
  // The first point with exactly that x; -1 when none.
  int FindX(LONG x) const;
  void DrawAll(ICurvePointCanvas& canvas) const;

 private:
  std::vector<CurvePoint> m_points;
};

#pragma once
// The point records that the typed XML values store as "X" and "Y" children.
#include "platform/WinTypes.h"

struct XmlIntPoint {
  LONG x = 0;
  LONG y = 0;
};

struct XmlFloatPoint {
  float x = 0.0f;
  float y = 0.0f;
};

struct XmlDoublePoint {
  double x = 0.0;
  double y = 0.0;
};

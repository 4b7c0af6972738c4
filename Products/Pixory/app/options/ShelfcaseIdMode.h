#pragma once
// The process-wide mode by which a disc recorded in the catalogue is matched
// with a disc in a drive: 0 by volume label, 1 by volume serial number, 2 by
// both. The disc lookups read it each time; the burn-basket group sets it when
// it loads.
#include "platform/WinTypes.h"

inline constexpr LONG kShelfcaseIdByLabel = 0;
inline constexpr LONG kShelfcaseIdBySerial = 1;
inline constexpr LONG kShelfcaseIdByBoth = 2;

void SetShelfcaseIdMode(LONG mode);
LONG GetShelfcaseIdMode();

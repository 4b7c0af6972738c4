#pragma once
// Small per-user questions that windows ask of the program's settings.
#include "platform/WinTypes.h"

// Whether the maker's notification service is installed: 1 unless the
// per-user product key holds a non-zero "Pingwell2_NOT_installed". The
// answer is kept for the run; -1 (taken as true) when the key cannot be
// opened, and then nothing is kept.
int IsPingwellInstalled();
// Forgets the kept answer (tests).
void ResetPingwellAnswer();

// "ExifRotate" of the standard codec's per-user key; 1 when the key or the
// value is missing or unreadable.
DWORD IsExifAutoRotateEnabled();

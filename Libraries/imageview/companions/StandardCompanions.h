#pragma once
// Installs the program's own companions of the image view: the display
// sharpener, the display effect worker and the navigator.
// Called once at start-up, before the first view is made.
#include "framework/win/WinDefs.h"

// `module` is the instance the navigator is created with (its menu comes
// from it).
void InstallStandardImageViewCompanions(HINSTANCE module);

#pragma once
// Installs the program's own companions of the image view: the display
// sharpener, the display effect worker, the navigator and the magnifier.
// Called once at start-up, before the first view is made.
#include "framework/win/WinDefs.h"

// `module` is the instance the navigator and magnifier windows are created
// with (their menu and strings come from it).
void InstallStandardImageViewCompanions(HINSTANCE module);

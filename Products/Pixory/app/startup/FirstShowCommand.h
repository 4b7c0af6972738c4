#pragma once
// The show command the program was started with (minimised or maximised),
// which only the first mode window of a run applies. Start-up stores the
// framework's show command; the first mode window takes it, which leaves
// SW_SHOWDEFAULT for every later window. Main thread.
#include "framework/win/Styles.h"

// Start-up's show command, or SW_SHOWDEFAULT to let windows use their own
// placement (the online window sets that before it is shown).
void SetFirstShowCommand(int showCommand);
// The stored command, reset to SW_SHOWDEFAULT by the call. The caller
// applies it only when it is SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED.
int TakeFirstShowCommand();
// The stored command, unchanged.
int PeekFirstShowCommand();

#pragma once
// The date-time picker, the rich edit control, the animation control, and
// the list window of drop-down combo boxes ("ComboLBox").

// Registers their classes once per process (idempotent);
// RegisterControlClasses calls it.
void RegisterRichControlClasses();

#pragma once
// The date-time picker, the rich edit control and the animation control.

// Registers their classes once per process (idempotent);
// RegisterControlClasses calls it.
void RegisterRichControlClasses();

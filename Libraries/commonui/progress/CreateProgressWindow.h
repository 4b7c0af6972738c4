#pragma once
// Makes a progress window through the program's progress factory and
// creates its dialog (shown at once when the delay is 0). Texts are set by
// the caller afterwards, since they go to the dialog's controls. Called on
// a worker thread for an owner of another thread, the dialog is made and
// driven on the owner's thread; the worker never touches a widget.
#include "commonui/progress/IProgressWindow.h"

#include <memory>

std::shared_ptr<IProgressWindow> CreateProgressWindow(HMODULE module, HWND owner, UINT showDelayMs, int a, int b,
                                                      int c);

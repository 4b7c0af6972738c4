#pragma once
// Which settings window class of the layer palette belongs to each
// adjustment-layer kind (1 to 27). The palette compares the class of its open
// settings window with the entry of the selected layer's kind to decide
// whether it can reuse the window.
//
// The window classes are identified by their class names, which is all the
// comparison needs until the classes exist.

constexpr int kAdjustmentLayerKindCount = 27;

// The class name for a kind; null outside 1 to 27.
const char* AdjustmentLayerSettingsWindowClass(int kind);

// True when an open window of class `openWindowClass` serves layers of `kind`.
bool CanReuseAdjustmentLayerSettingsWindow(const char* openWindowClass, int kind);

#pragma once
// The plug-in settings sheet: one page per family selected by the mask
// (decoders 4, encoders 8, archives 1, devices 2, commands 16, panes 32, in
// that order; 255 selects all).
#include "pluginsui/PlugInSettingsPage.h"

// The sheet's result (1 when confirmed), or -1 when the mask selects no
// page. Afterwards the archive, device, decoder and encoder tables are
// sorted again by module order, and a changed "IgnoreFileExtension" is
// written when the sheet was confirmed.
INT_PTR ShowPlugInSettingsSheet(PlugInManager& manager, HMODULE resourceModule, HWND parent,
                                PlugInHelpFunction help, std::int32_t familyMask);

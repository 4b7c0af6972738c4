#pragma once
// The quarantined files dialog: the image files that made a decoder fail,
// the Remove button that lets files out of quarantine, and the switch that
// turns the quarantine on or off. OK stores the table and the switch;
// Cancel stores nothing (files removed stay out of the table in memory
// until the next opening reads the stored table again).
#include "framework/win/WinDefs.h"

class PlugInQuarantineList;

struct QuarantineDialogParam {
    HMODULE resourceModule;
    PlugInQuarantineList* quarantine;
};

// The dialog procedure of template 6700; the parameter is a
// QuarantineDialogParam. Always ends with 0.
INT_PTR QuarantineListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the dialog modally over `parent` for the process's quarantine record
// (nothing without one).
INT_PTR ShowQuarantineDialog(HMODULE resourceModule, HWND parent, PlugInQuarantineList* quarantine);

#pragma once
// The open and save dialogs. The common dialog is a "#32770" window that
// shows Qt's own (non-native) file dialog widget, so that it can hold the
// caller's extra part: a child dialog from the caller's template, run by
// the caller's hook procedure (OFN_ENABLETEMPLATE, OFN_ENABLEHOOK), placed
// below the file widget. The hook's dialog gets WM_INITDIALOG with the
// OPENFILENAMEW and the CDN_ notices as WM_NOTIFY with an OFNOTIFYW; it may
// refuse the chosen file in CDN_FILEOK (a nonzero DWLP_MSGRESULT) and ask
// the common dialog (its parent) with the CDM_ messages. Filters are the
// pairs of description and patterns ("*.jpg;*.png") ended by an empty
// string. Results: one full path, or with OFN_ALLOWMULTISELECT and several
// files the folder followed by the names, each ended by a NUL and the list
// by one more.
#include "framework/win/FileDialogRecords.h"

class QFileDialog;

BOOL GetOpenFileNameW(OPENFILENAMEW* ofn);
BOOL GetSaveFileNameW(OPENFILENAMEW* ofn);
// Why the last dialog of this thread returned FALSE (0: cancelled).
DWORD CommDlgExtendedError();

// The file widget of a running dialog (its common dialog window), for
// tests and screenshots; null for any other window.
QFileDialog* FileDialogWidgetOf(HWND commonDialog);

#pragma once
// The encoder's options dialogs: which formats have one, and the checks on
// the caller's option block before it is shown.
#include "FormatTables.h"
#include "framework/win/WinDefs.h"

// The value the dialog ended with, the block then holding the edited
// options; -3 without a block, -4 for a format without a dialog (or when
// the module's resources are unusable), -11 when the block's size field is
// not the format's block size.
std::int32_t ShowEncoderOptionsDialog(const EncoderFormat& format, HWND parent, void* block);

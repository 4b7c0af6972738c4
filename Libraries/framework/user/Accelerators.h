#pragma once
// Accelerator tables: loaded from resources or made at run time, copied
// out, and matched against key messages (a match sends WM_COMMAND with the
// command id and 1 in the high word).
#include "framework/win/WinDefs.h"

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
static_assert(sizeof(ACCEL) == 6);

HACCEL LoadAcceleratorsW(HINSTANCE module, LPCWSTR name);
HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count);
// With a null `out`, the number of entries.
int CopyAcceleratorTableW(HACCEL table, ACCEL* out, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
int TranslateAcceleratorW(HWND hwnd, HACCEL table, const MSG* msg);

#pragma once
// Finding a file name that is not taken yet.
#include "platform/WinTypes.h"

// Writes to out (kMaxPathChars) a path that is free: path itself when free,
// else the name with separator (0: "_") and a running number before the
// extension: photo.jpg -> photo_2.jpg -> photo_3.jpg; photo_7.jpg ->
// photo_8.jpg; IMG_0012.jpg -> IMG_13.jpg; 1234.jpg -> 1234_2.jpg.
// Normal mode: free when nothing exists at the path. Prefix mode (nonzero):
// free when no name in the folder starts with the candidate's name, so
// photo.jpg is taken while photo.jpg.xmp exists. The folder is listed
// directly, so names with pattern characters ("[", "*", "?") are safe.
// False when no free name fits the buffer.
BOOL MakeUniqueFileName(const wchar_t* path, wchar_t* out, wchar_t separator, BOOL prefixMode);

#pragma once
// The shell-integration layer that checks the desktop's file associations
// against a profile file. It is outside this program and there is none on
// this platform yet: the check answers failure, and its callers then keep
// their settings as they are.
#include "platform/WinTypes.h"

// 0 on success, after which the two in-out values hold the user's answers.
int VerifyAssociationsFromFile(const wchar_t* profilePath, int reserved, const wchar_t* quickViewerPath,
                               DWORD* doNotAskAgain, DWORD* option);

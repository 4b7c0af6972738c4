#include "app/application/ShellIntegration.h"

namespace {
constexpr int kNotAvailable = 1;
}

int VerifyAssociationsFromFile(const wchar_t*, int, const wchar_t*, DWORD*, DWORD*) { return kNotAvailable; }

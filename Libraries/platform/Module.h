#pragma once
// Loadable modules (plug-ins and the language module) on dlopen.
//
// Differences from Windows: a name is passed to the loader as it is (no
// ".dll" is added, and a bare name is searched on the loader's paths, not in
// the program's folder first); callers pass full paths.
#include "platform/WinTypes.h"

// void(*)() is the one function type that casts to any other without a
// warning, which every caller of GetProcAddress does.
using FARPROC = void (*)();

// Loads with every symbol resolved at once and kept local to the module.
// Null on failure (ERROR_MOD_NOT_FOUND); the loader's message goes to the
// debug output.
HMODULE LoadLibraryW(LPCWSTR fileName);
// Counts like LoadLibraryW; a handle that is not loaded is refused
// (ERROR_INVALID_HANDLE), never passed to the loader.
BOOL FreeLibrary(HMODULE module);
// Null (ERROR_PROC_NOT_FOUND) when the module has no such export; names only,
// no ordinals.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// The handle of the running program for null, else of a module loaded by
// LoadLibraryW whose file name (last path part) or full path matches.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
// With GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, `moduleName` is an address
// inside a module loaded by LoadLibraryW, and *module becomes that module's
// handle; with GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT the load count
// stays as it is (the only form offered: a module asks for its own handle).
// FALSE and a null handle (ERROR_MOD_NOT_FOUND) for any other address.
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x2;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x4;
BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module);
// The full path of the module (the program for null). Copies at most size-1
// characters and a terminator; returns the length copied, and when the path
// was cut, size with ERROR_INSUFFICIENT_BUFFER. 0 on failure.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

#pragma once
// String helpers on file-system paths.
//
// Paths are POSIX paths: "/" is the only separator and "\" is an ordinary
// file-name character. There are no drive letters or network shares, so the
// root of every absolute path is "/" (that is what a "drive root" is here).
// Output buffers are the caller's and hold kMaxPathChars wide characters
// unless a size is passed; a result that does not fit is refused (false or
// an unchanged output), never cut silently.
//
// The narrow ("A") twins take the narrow path encoding of the system, UTF-8,
// in which "/" and "." never occur inside a multibyte character.
#include "platform/WinTypes.h"

#include <cstddef>

// The classic path limit of the program's fixed path buffers, terminator included.
constexpr int kMaxPathChars = 260;
constexpr wchar_t kPathSeparator = L'/';

// Replaces the extension (text after the last "." of the file name) with
// extension, appends ".extension" when the name has none, or removes the
// extension and its dot when extension is null or empty. out may be source.
BOOL SetFileExtension(const wchar_t* source, const wchar_t* extension, wchar_t* out);
BOOL SetFileExtensionA(const char* source, const char* extension, char* out);

// Copies path to out and appends extension (leading dot optional) after one
// ".". Does nothing when the path or extension is empty or the result would
// not fit in outSize characters.
void AppendFileExtension(const wchar_t* path, const wchar_t* extension, wchar_t* out,
                         int outSize);
inline void AppendExtension(const wchar_t* path, const wchar_t* extension, wchar_t* out,
                            int outSize) {
  AppendFileExtension(path, extension, out, outSize);
}

// Whether the file name's extension equals extension (leading dot optional),
// ignoring case; a name without extension matches only an empty or null one.
BOOL HasFileExtension(const wchar_t* path, const wchar_t* extension);

// Adds (add != 0) a trailing "/" unless there is one, or removes one trailing
// "/". An empty path stays empty. The buffer holds kMaxPathChars characters.
void SetTrailingBackslash(wchar_t* path, BOOL add);

// out = folder + "/" + name with exactly one separator between them; the
// folder alone when name is null or empty. Nothing happens when out or folder
// is null. out may be folder.
void CombinePath(wchar_t* out, const wchar_t* folder, const wchar_t* name);

// Copies path to out without its last component ("/a/b" -> "/a", "/a" -> "/",
// "a/" -> "a", "name" -> ""). Returns whether something was removed.
BOOL GetParentPath(const wchar_t* path, wchar_t* out);

// Reduces an absolute path to its root "/". False for an empty or relative
// path, which is left unchanged.
BOOL GetRootPath(wchar_t* path);

// True exactly for the root "/".
BOOL IsDriveRootPath(const wchar_t* path);

// Mode -1 splits at the first "/" (for a path starting "//", the first one
// after those two), other modes at the last "/". Without a separator the whole
// path goes to folder (mode -1) or to name (other modes). Either output may be
// null.
void SplitPath(const wchar_t* path, wchar_t* folder, wchar_t* name, int mode);
void SplitPathA(const char* path, char* folder, char* name, int mode);

// Wildcard match, case-sensitive: "*", "?", "[set]" with ranges and "!"
// negation, and "\" quoting the next pattern character.
BOOL MatchWildcard(const wchar_t* text, const wchar_t* pattern);

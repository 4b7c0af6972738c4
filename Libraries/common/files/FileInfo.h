#pragma once
// Questions about files, folders and volumes.
#include "platform/FileTime.h"
#include "platform/WinTypes.h"

// Opens the file for reading and answers its last-write time and size (either
// output may be null). False when it cannot be opened.
BOOL GetFileTimeAndSize(const wchar_t* path, FILETIME* lastWrite, ULONGLONG* size);

// The label of the file system that holds root (at most 11 characters, out
// holds 12), found among the labelled block devices the system lists. False
// when the volume has no label that the system lists.
BOOL GetVolumeLabel(const wchar_t* root, wchar_t* out);

// Free bytes available to the caller and total bytes of the file system that
// holds path. The file system is asked about the path itself (or its nearest
// existing parent), since there is no drive root to reduce it to.
BOOL GetDiskSpace(const wchar_t* path, ULONGLONG* freeToCaller, ULONGLONG* total);

// Whether a file can be created in folder: creates a uniquely named file with
// the prefix "zvk" there and deletes it again.
BOOL IsFolderWritable(const wchar_t* folder);

// Creates a uniquely named empty file whose name starts with prefix in the
// user's private temporary folder (the platform's runtime folder) and
// writes its path to out (kMaxPathChars).
BOOL CreateTempFileName(wchar_t* out, const wchar_t* prefix);

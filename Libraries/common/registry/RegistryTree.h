#pragma once
// Whole key trees: deletion and copying.
#include "platform/registry/Registry.h"

// Deletes root\path with every sub-key below it, depth first; returns the
// result of deleting root\path itself (an error at once when it cannot be
// opened).
LONG DeleteRegistryTree(HKEY root, const wchar_t* path);

// Creates destinationParent\destinationName and copies into it every value
// and, recursively, every sub-key of the source. Copying a key into a new
// sub-key of itself copies the other sub-keys but not the new one. 0 or the
// first failing call's error; what was copied before stays.
LONG CopyRegistryTree(HKEY source, HKEY destinationParent, const wchar_t* destinationName);

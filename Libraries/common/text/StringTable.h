#pragma once
// A table of wide strings allocated with new[]. It frees its strings (with
// delete[]) on DeleteAt, RemoveAll and destruction only while its owning flag
// is set; the flag starts clear.
#include "common/containers/Table.h"

class StringTable : public Table<wchar_t> {
 public:
  explicit StringTable(int capacity = kInitialCapacity);

  // Appends a new[] copy of text (an empty string for null); the table
  // should own its strings for the copy to be freed.
  void AddCopy(const wchar_t* text);

  static void FreeString(wchar_t* text);
};

// The narrow twin, for the plug-in host and the catalogue.
class NarrowStringTable : public Table<char> {
 public:
  explicit NarrowStringTable(int capacity = kInitialCapacity);

  static void FreeString(char* text);
};

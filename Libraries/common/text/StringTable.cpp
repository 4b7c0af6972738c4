#include "common/text/StringTable.h"

#include "common/text/TextConversion.h"

StringTable::StringTable(int capacity) : Table<wchar_t>(capacity, &StringTable::FreeString) {
  SetGrowStep(kDefaultGrowStep);
}

void StringTable::AddCopy(const wchar_t* text) {
  Add(DupString(text));
}

void StringTable::FreeString(wchar_t* text) {
  delete[] text;
}

NarrowStringTable::NarrowStringTable(int capacity)
    : Table<char>(capacity, &NarrowStringTable::FreeString) {}

void NarrowStringTable::FreeString(char* text) {
  delete[] text;
}

#pragma once
// The records of a table in the canonical form of oracles/oracle_dump.py, so
// that the engine's reading and an independent reader's can be compared line
// by line.
#include "tableengine/Data4.h"

#include <string>
#include <vector>

namespace tableengine::testing {

struct DumpOptions {
  bool liveOnly = false;          // readers that skip deleted records
  bool milliseconds = true;       // readers that keep date-times to seconds give .000
  bool binaryMemos = true;        // readers that cannot print binary memos give nothing
  bool blankLogicalIsFalse = false;  // readers that read an unset logical as false
};

// One line per record in record order.
std::vector<std::string> CanonicalDump(Data4& table, const DumpOptions& options);
// The engine's type letters of the table's fields, as the script takes them.
std::string TypeLetters(const Data4& table);

}  // namespace tableengine::testing

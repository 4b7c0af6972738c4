#pragma once
// Copies of a whole table and its rebuild with more fields. Each new table is
// made in the source's context and under its settings (overwrite
// protection, memo block size).
#include "tableengine/FieldInfo.h"

#include <string>

namespace tableengine {

class Data4;

// An empty table with the source's fields and tags at path; without
// keepAutomatic the auto-increment and auto-timestamp attributes are left
// out. The new table is closed again.
int CreateEmptyCopy(Data4& source, const std::string& path, bool keepAutomatic);

// A standard, writable, packed copy at path: the live records in natural
// order with their ids and stamps, memos written afresh, and the source's
// auto-increment counter, so that ids of deleted records are never given
// again. The new table is closed again.
int CopyCompressed(Data4& source, const std::string& path);

// Rebuilds the table with the added fields after the old ones, keeping every
// record (deleted ones too) and the counters. Needs that nobody else has the
// table open. On success table is a new handle (the old one is closed); on
// failure the old handle stays open and unchanged. e4structure when the new
// field list cannot be stored.
int AddFields(Data4*& table, const Field4InfoList& added);

}  // namespace tableengine

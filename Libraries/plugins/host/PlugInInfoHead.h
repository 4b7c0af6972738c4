#pragma once
// The 64-byte PlugInInfo head shared by every family but the pane family:
// its host copy and its info-cache block (the first 56 bytes).
#include "plugins/host/InfoCacheBlocks.h"
#include "plugins/interface/PlugInCommon.h"

// More rows than this are not a description but damage.
constexpr std::int32_t kPlugInRowLimit = 4096;

// Copies the module's head; false when its row count cannot be right.
bool CopyInfoHead(const PlugInInfo& module, PlugInInfo& copy);
bool WriteInfoHead(InfoCacheWriter& writer, const PlugInInfo& head);
bool ReadInfoHead(InfoCacheReader& reader, PlugInInfo& head);

#pragma once
// A table with tags of every kind the catalogue uses, and helpers that read
// a tag's order back.
#include "tableengine/Index4.h"
#include "tableengine/Tag4.h"
#include "tableengine/tests/TableTestSupport.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tableengine::testing {

// NAME C 40, COUNT I, ID B auto-increment, DAY D, TS 7 auto-timestamp.
inline Field4InfoList IndexedFields() {
  return {
      {"NAME", 'C', 40, 0, 0},
      {"COUNT", 'I', 4, 0, 0},
      {"ID", 'B', 8, 0, kAttributeAutoIncrement},
      {"DAY", 'D', 8, 0, 0},
      {"TS", '7', 8, 0, kAttributeAutoTimestamp},
  };
}

inline Tag4InfoList IndexedTags() {
  return {
      {"NAME_TAG", "LEFT(UPPER(NAME), 240)", "", 0, 0},
      {"PAIR_TAG", "STRZERO(COUNT, 10) + STRZERO(ID, 10)", ".NOT. DELETED()", 0, 0},
      {"DAY_TAG", "DAY", "", 0, 0},
      {"TS_TAG", "TS", "", 0, 0},
      {"COUNT_TAG", "COUNT", "COUNT > 0 .AND. .NOT. DELETED()", 0, 0},
      {"DEL_TAG", "NAME", "DELETED()", 0, 0},
      {"ID_TAG", "ID", "", 20, 0},
      {"ID_ND_TAG", "ID", ".NOT. DELETED()", 20, 0},
  };
}

// The record numbers of a tag in its order, walked through the table.
inline std::vector<std::uint32_t> Walk(Data4& table, const std::string& tag) {
  std::vector<std::uint32_t> records;
  if (table.Select(tag) != r4success) return records;
  for (int rc = table.Top(); rc == r4success; rc = table.Skip(1)) records.push_back(table.RecNo());
  table.Select("");
  return records;
}

// Every tag's entries as the table holds them now.
inline std::map<std::string, std::vector<CdxEntry>> TagEntries(Data4& table) {
  std::map<std::string, std::vector<CdxEntry>> all;
  for (const Tag4Info& info : table.TagInfo()) all[info.name] = table.TagFind(info.name)->Entries().ToVector();
  return all;
}

}  // namespace tableengine::testing

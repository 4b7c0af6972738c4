#pragma once
// The table the crash campaign and the fault injection work on, and the log
// its child writes: shared by the child program and the tests that read
// what it acknowledged.
#include "tableengine/tests/IndexTestSupport.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tableengine::testing {

// The indexed fields with a memo whose text follows COUNT, so that a
// record's memo and its record bytes must agree after any crash.
inline Field4InfoList CampaignFields() {
  Field4InfoList fields = IndexedFields();
  fields.push_back({"NOTE", 'M', 4, 0, 0});
  return fields;
}

// The memo of a record whose COUNT is count; its length varies, so that
// edits leave freed blocks behind for memo compaction.
inline std::string MemoFor(int count) {
  return "memo " + std::to_string(count) + std::string(static_cast<std::size_t>((count * 37) % 300), 'x');
}

// What a child logged, each line only after the engine acknowledged it:
//   "A id" appended, "E id count" edited, "d id" about to delete,
//   "D id" deleted, "F name" field added, "P" packed, "R" reindexed,
//   "M" memos compacted.
struct AcknowledgedLog {
  std::set<long long> appended, deleting, deleted;
  std::map<long long, int> edits;  // highest acknowledged COUNT per id
  std::vector<std::string> addedFields;
  int packs = 0, reindexes = 0, compactions = 0;
  std::map<char, int> lines;  // lines of each kind

  static AcknowledgedLog Read(const std::string& path) {
    AcknowledgedLog log;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      char kind = 0;
      fields >> kind;
      ++log.lines[kind];
      long long id = 0;
      int count = 0;
      std::string name;
      switch (kind) {
        case 'A': if (fields >> id) log.appended.insert(id); break;
        case 'd': if (fields >> id) log.deleting.insert(id); break;
        case 'D': if (fields >> id) log.deleted.insert(id); break;
        case 'E':
          if (fields >> id >> count) log.edits[id] = std::max(log.edits[id], count);
          break;
        case 'F': if (fields >> name) log.addedFields.push_back(name); break;
        case 'P': ++log.packs; break;
        case 'R': ++log.reindexes; break;
        case 'M': ++log.compactions; break;
        default: break;
      }
    }
    return log;
  }
};

}  // namespace tableengine::testing

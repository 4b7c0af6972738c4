#include "tableengine/TableCopy.h"

#include "tableengine/Code4.h"
#include "tableengine/Data4.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/FileSetReplacement.h"
#include "tableengine/TablePaths.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tableengine {
namespace {

// Appends the current record of source to target field by field (memos
// through their contents), automatic values off on the target.
int CopyCurrentRecord(Data4& source, Data4& target) {
  if (int rc = target.AppendStart(); rc != r4success) return rc;
  std::uint8_t* record = target.MutableRecord();
  if (record == nullptr) return target.Context().ErrorCode();
  record[0] = source.Record()[0];
  std::vector<std::uint8_t> memo;
  for (int i = 0; i < source.FieldCount(); ++i) {
    const FieldLayout& from = source.Field(i);
    const int number = target.FieldNumber(from.name);
    if (number < 0) continue;
    const FieldLayout& to = target.Field(number);
    if (from.IsMemo()) {
      if (int rc = source.ReadMemo(from.descriptor, memo); rc != r4success) return rc;
      if (int rc = target.AssignMemo(to.descriptor, memo.data(), memo.size()); rc != r4success) return rc;
    } else if (from.width == to.width && from.storedType == to.storedType) {
      std::copy_n(source.Record() + from.offset, from.width, record + to.offset);
    }
  }
  return target.Append();
}

// In record order whatever tag the source has selected, so that a copy of
// every record keeps the record numbers. The new target is locked as a
// whole, so its tags are written once at the end rather than after every
// record.
int CopyRecords(Data4& source, Data4& target, bool liveOnly) {
  target.DisableAutoIncrement();
  target.DisableAutoTimestamp();
  if (int rc = target.LockAll(); rc != r4success) return rc;
  target.OptimizeWrite(true);
  const std::uint32_t count = source.RecCount();
  for (std::uint32_t record = 1; record <= count; ++record) {
    if (int rc = source.Go(record); rc != r4success) return rc;
    if (liveOnly && source.Deleted()) continue;
    if (int copied = CopyCurrentRecord(source, target); copied != r4success) return copied;
  }
  if (int rc = target.OptimizeWrite(false); rc != r4success) return rc;
  if (int rc = target.Unlock(); rc != r4success) return rc;
  return target.SetAutoIncrementNext(source.AutoIncrementNext());
}

}  // namespace

int CreateEmptyCopy(Data4& source, const std::string& path, bool keepAutomatic) {
  Field4InfoList fields = source.FieldInfo();
  if (!keepAutomatic) {
    for (Field4Info& field : fields) {
      if (field.attribute == kAttributeAutoIncrement || field.attribute == kAttributeAutoTimestamp) {
        field.attribute = kAttributeNone;
      }
    }
  }
  Code4& code = source.Context();
  Data4* copy = code.Create(path, fields, source.TagInfo());
  if (copy == nullptr) return code.ErrorCode();
  return copy->Close();
}

int CopyCompressed(Data4& source, const std::string& path) {
  Code4& code = source.Context();
  if (int rc = source.Write(); rc != r4success) return rc;
  Data4* copy = code.Create(path, source.FieldInfo(), source.TagInfo());
  if (copy == nullptr) return code.ErrorCode();
  int rc = CopyRecords(source, *copy, true);
  const int closed = copy->Close();
  return rc != r4success ? rc : closed;
}

int AddFields(Data4*& table, const Field4InfoList& added) {
  Data4& source = *table;
  Code4& code = source.Context();
  if (int rc = source.Write(); rc != r4success) return rc;
  Field4InfoList fields = source.FieldInfo();
  fields.insert(fields.end(), added.begin(), added.end());
  // The new table is built beside the old one under a name of its own, then
  // renamed to the staging names and swapped in as one.
  const std::string dataPath = source.FileName();
  const std::string folder = dataPath.substr(0, dataPath.find_last_of('/') + 1);
  const std::string buildPath = folder + source.Alias() + "~add.dbf";
  const auto removeBuild = [&buildPath] {
    unlink(buildPath.c_str());
    unlink(MemoPathFor(buildPath).c_str());
    unlink(IndexPathFor(buildPath).c_str());
  };
  removeBuild();
  const bool safety = code.safety;
  code.safety = false;
  Data4* rebuilt = code.Create(buildPath, fields, source.TagInfo());
  code.safety = safety;
  if (rebuilt == nullptr) return code.ErrorCode() == e4structure || code.ErrorCode() == e4fieldName ? e4structure
                                                                                                    : code.ErrorCode();
  int rc = CopyRecords(source, *rebuilt, false);
  const bool hasMemo = rebuilt->Header().HasMemo();
  const bool hasIndex = rebuilt->HasIndex();
  if (int closed = rebuilt->Close(); rc == r4success) rc = closed;
  if (rc != r4success) {
    removeBuild();
    return rc;
  }
  // Nobody else may hold the old files while they are swapped.
  const int savedAccess = code.accessMode;
  source.Close();
  code.accessMode = kOpenDenyRW;
  Data4* sole = code.Open(dataPath);
  code.accessMode = savedAccess;
  if (sole == nullptr) {
    removeBuild();
    table = code.Open(dataPath);
    return r4locked;
  }
  std::vector<std::string> targets = {dataPath};
  const std::string memoPath = MemoPathFor(dataPath);
  if (hasMemo) {
    targets.insert(targets.begin(), memoPath);
    std::rename(MemoPathFor(buildPath).c_str(), FileSetReplacement::StagingName(memoPath).c_str());
  }
  if (hasIndex) {
    const std::string indexPath = IndexPathFor(dataPath);
    targets.insert(targets.begin(), indexPath);
    std::rename(IndexPathFor(buildPath).c_str(), FileSetReplacement::StagingName(indexPath).c_str());
  }
  std::rename(buildPath.c_str(), FileSetReplacement::StagingName(dataPath).c_str());
  rc = FileSetReplacement::Commit(dataPath, targets);
  sole->Close();
  table = code.Open(dataPath);
  if (table == nullptr) return code.ErrorCode();
  return rc;
}

}  // namespace tableengine

#pragma once
// One open table of a context: its ".dbf" and ".fpt" files, the current
// record, the locks this handle holds, and its buffers.
//
// Records are numbered from 1. Field changes go to the current record and
// are written by Write(), or on the next move, Unlock(), Flush() or Close().
// In a shared open every write reaches the operating system before the call
// returns (unless write buffering is on), and every move reads what other
// contexts and processes wrote: a read buffer is checked against the change
// token of the header at each step.
//
// Write order of a change that touches several files: memo blocks, the memo
// file's next free block, the record, then the header (count and counters),
// all under the append lock and between setting and clearing the
// write-in-progress mark. A writer killed at any point leaves every
// acknowledged value in place; an open that finds the mark set while nobody
// holds the append lock repairs the header before it goes on.
#include "tableengine/DbfHeader.h"
#include "tableengine/FieldInfo.h"
#include "tableengine/MemoFile.h"
#include "tableengine/expr/ExprValue.h"

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tableengine {

class Code4;
class Index4;
class Tag4;

class Data4 {
public:
  ~Data4();
  Data4(const Data4&) = delete;
  Data4& operator=(const Data4&) = delete;

  Code4& Context() const { return m_code; }
  // Expires when this table object goes (at its Close()), so that what
  // refers to it can tell before touching it.
  std::weak_ptr<const int> Lifetime() const { return m_lifetime; }
  const std::string& Alias() const { return m_alias; }
  const std::string& FileName() const { return m_path; }
  bool IsExclusive() const { return m_exclusive; }
  bool IsReadOnly() const { return m_readOnly; }
  bool IsTemporary() const { return m_temporary; }
  // Whether the open found a writer's unfinished change and repaired the header.
  bool RepairedAtOpen() const { return m_repaired; }

  // Structure. Field numbers count the fields callers see (system fields
  // such as "_NullFlags" are left out), from 0.
  const DbfHeader& Header() const { return m_header; }
  int FieldCount() const { return static_cast<int>(m_visible.size()); }
  int FieldNumber(const std::string& name) const;
  const FieldLayout& Field(int number) const { return m_header.fields[m_visible[number]]; }
  Field4InfoList FieldInfo() const { return DescribeFields(m_header); }
  // The tags of the production index, in the order they were made; empty
  // when the table was opened without its index.
  Tag4InfoList TagInfo() const;

  // Position. RecNo() is 0 before the first move and RecCount() + 1 at the end.
  std::uint32_t RecCount();
  std::uint32_t RecNo() const { return m_recNo; }
  bool Eof() const { return m_eof; }
  bool Bof() const { return m_bof; }
  int Go(std::uint32_t record);
  int Top();
  int Bottom();
  int Skip(long count = 1);

  // Records.
  int AppendStart();   // a blank new record becomes current
  int Append();        // stores it: id, stamp and record number are assigned
  int Blank();         // blanks every field of the current record
  int Write();         // writes the current record when changed
  int Flush();         // writes what is pending and asks the system to keep it
  int DeleteRecord();  // marks the current record deleted
  int Recall();
  bool Deleted() const { return !m_record.empty() && m_record[0] == '*'; }
  bool Changed() const { return m_changed; }

  // Locks (section "locks" in FileLocks.h). r4locked when another context or
  // process holds a conflicting lock after the context's attempts.
  int Lock(std::uint32_t record);
  int LockAll();
  // Writes what is pending, then releases every lock of this handle.
  int Unlock();
  bool HoldsLock(std::uint32_t record) const;
  bool TableLocked() const { return m_tableLocked; }

  // Buffering of this table, beside the context's settings: on for a batch.
  int OptimizeRead(bool on);
  int OptimizeWrite(bool on);

  // Automatic values, switched per handle until the table is reopened.
  void DisableAutoIncrement(bool off = true) { m_autoIncrementOff = off; }
  void DisableAutoTimestamp(bool off = true) { m_autoTimestampOff = off; }
  // The next id of the auto-increment field, and setting it.
  std::uint64_t AutoIncrementNext();
  int SetAutoIncrementNext(std::uint64_t next);

  // Removes records first..last (last beyond the end: to the end). Needs the
  // table lock or an exclusive open; a range inside the table also needs
  // that nobody else has it open.
  int Zap(std::uint32_t first = 1, std::uint32_t last = 1000000000);
  // Rewrites the memo file with only the memos records point to. Needs the
  // table lock, and that nobody else has the table open.
  int MemoCompress();

  // ---- the production index (Data4Index.cpp) ----
  // Whether the production index is open with the table.
  bool HasIndex() const;
  // A tag of the open index by name (case and surrounding blanks ignored),
  // or null. The object stays valid until the index is made anew (here or
  // by another context) or the table is closed.
  Tag4* TagFind(const std::string& name) const;
  // Selects the order of Top, Bottom and Skip: a tag by name, or the natural
  // (record) order for an empty name. r4noTag when no tag has the name (the
  // selection is then unchanged).
  int Select(const std::string& tagName);
  Tag4* SelectedTag() const { return m_selected; }
  // Reads the index again when another context or process changed it, so
  // that the entries of TagFind's tags are current; relations call it once
  // before they read entries directly.
  int RefreshTags() { return RefreshIndex(); }
  // Seeks in the selected tag: r4success standing on the first record with
  // the key, r4after standing on the next greater key, r4eof at the end,
  // r4noTag without a selected tag. A text key shorter than a character key
  // matches its beginning; on other tags the text is converted to the tag's
  // type (decimal numbers, "YYYYMMDD", "YYYYMMDDhh:mm:ss.mmm").
  int Seek(std::string_view key) { return SeekText(key, false); }
  int Seek(double key) { return SeekNumber(key, false); }
  // The next record with the key after the current one; the same results.
  int SeekNext(std::string_view key) { return SeekText(key, true); }
  int SeekNext(double key) { return SeekNumber(key, true); }
  // Looks a key up in a tag alone: neither the record nor the selected tag
  // moves. r4success, r4after, r4eof or r4noTag.
  int LookUp(const std::string& tagName, std::string_view key);
  // Adds tags to the production index (making the index when the table has
  // none) and builds them. Needs an exclusive open or the table lock.
  int AddTags(const Tag4InfoList& tags);
  // Makes the production index anew from a tag list, replacing the ".cdx",
  // and builds it. Needs an exclusive open or the table lock. r4unique when
  // a unique tag meets a duplicate key: the ".cdx" is then removed, so that
  // the next open answers r4noOpen until the index is made again.
  int CreateIndex(const Tag4InfoList& tags);
  // Builds every tag of the open index from the records; r4unique as
  // CreateIndex.
  int Reindex();
  // Removes the records marked deleted and builds the index again. Needs an
  // exclusive open or the table lock. When nobody else has the table open the
  // new files are written aside and renamed in; otherwise the records are
  // moved in place after a journal of the result is written, which an open
  // finishes after a crash. Either way every live record is kept exactly
  // once. A table opened without its index keeps its write-in-progress mark,
  // so that the next open with the index builds the tags anew.
  int Pack();

  // Closes the table; the object is destroyed. A temporary table's files are
  // deleted.
  int Close();

  // For the field objects.
  const std::uint8_t* Record() const { return m_record.data(); }
  std::uint8_t* MutableRecord();
  int ReadMemo(std::size_t field, std::vector<std::uint8_t>& data);
  int AssignMemo(std::size_t field, const std::uint8_t* data, std::size_t size);
  bool HasRecord() const { return !m_record.empty() && (m_appending || (m_recNo >= 1 && !m_eof)); }

  // Keeps other contexts' packs from moving this table's records while it
  // lives, so that a read going from tag entries to records finds the
  // records the entries name (the move lock of FileLocks.h). Pending writes
  // of the table go out first. Result() is r4locked when a pack held on
  // past the lock's attempts. Nested holds, an exclusive open and a table
  // locked by this handle take nothing.
  class RecordsHeldStill {
  public:
    explicit RecordsHeldStill(Data4& table);
    ~RecordsHeldStill();
    RecordsHeldStill(const RecordsHeldStill&) = delete;
    RecordsHeldStill& operator=(const RecordsHeldStill&) = delete;
    int Result() const { return m_result; }

  private:
    Data4& m_table;
    int m_result = 0;
    bool m_taken = false;
  };

private:
  friend class Code4;
  Data4(Code4& code);

  int OpenFiles(const std::string& path);
  int CheckWriteMark();
  int Repair();
  int RefreshHeader();
  int WriteHeaderPrefix();
  int BumpChangeToken();
  int BeginHeaderChange(bool append);
  void EndHeaderChange();
  int SetWriteMark(bool on);
  int TakeLock(bool exclusive, off_t start, off_t length);
  bool SoleOpener();
  void EndSoleOpener();
  int Reopen();
  void ReleaseRecordLocks(bool keepGroup);
  int GoEnd(bool last);
  int GoPastEnd();
  int ShortRead(std::uint32_t record);
  void BlankFields();
  int LoadRecord(std::uint32_t record);
  int ReadRecordBytes(std::uint32_t record, std::uint8_t* bytes);
  int WriteRecordBytes(std::uint32_t record, const std::uint8_t* bytes, bool direct);
  int WritePending();
  int FlushWriteBuffer();
  void DropReadBuffer();
  bool ReadBuffered() const;
  bool WriteBuffered() const;
  void StampRecord();
  int WriteMemos();
  bool PendingMemos() const;
  void RaiseCounters();
  std::uint64_t MemoBlock(const FieldLayout& field, const std::uint8_t* record) const;
  void SetMemoBlock(const FieldLayout& field, std::uint8_t* record, std::uint32_t block) const;
  int ReplaceDbf(const std::vector<std::uint8_t>& records, std::uint32_t count,
                 const std::vector<std::uint8_t>* index = nullptr);
  void CloseFiles();

  // Index upkeep (Data4Index.cpp).
  int OpenIndex();
  int RefreshIndex();
  bool IndexActive() const;
  bool DeferIndexSave() const;
  std::uint8_t RestingMark() const;
  ExprRecord RecordView(const std::uint8_t* bytes) const { return ExprRecord{&m_header, bytes}; }
  int CheckUniqueKeys(const std::uint8_t* record, std::uint32_t number);
  void UpdateTags(const std::uint8_t* before, const std::uint8_t* after, std::uint32_t number);
  int SaveIndex();
  int BuildTags(const std::vector<std::unique_ptr<Tag4>>& tags, const std::uint8_t* records, std::uint32_t count);
  int BuildFromFile(const std::vector<std::unique_ptr<Tag4>>& tags);
  int DropIndex();
  int BuildIndex();
  int TagGoPosition(std::size_t position);
  int TagEdge(bool last);
  int TagSkip(long count);
  int SeekKey(const std::string& key, bool next);
  int SeekText(std::string_view text, bool next);
  int SeekNumber(double value, bool next);
  std::size_t CurrentTagPosition(bool& exact);
  int PackInPlace(const std::vector<std::uint8_t>& records, std::uint32_t count);
  // Reads the index again after a pack that failed once its tags were built.
  void ForgetPackedTags();
  int RecoverPack();
  int CopyPackJournal(const std::string& journal);

  Code4& m_code;
  std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);
  std::string m_path;
  std::string m_memoPath;
  std::string m_alias;
  int m_dbf = -1;
  MemoFile m_memo;
  DbfHeader m_header;
  std::vector<std::size_t> m_visible;
  std::string m_indexPath;
  std::unique_ptr<Index4> m_index;
  Tag4* m_selected = nullptr;
  std::string m_selectedName;
  // Opened without its index while a ".cdx" exists: changes leave the
  // write-in-progress mark set, so that the next open with the index
  // builds its tags anew.
  bool m_indexStale = false;
  bool m_exclusive = false;
  bool m_readOnly = false;
  bool m_temporary = false;
  bool m_repaired = false;

  std::vector<std::uint8_t> m_record;
  std::vector<std::uint8_t> m_stored;  // the record as last read or written
  std::vector<std::optional<std::vector<std::uint8_t>>> m_pendingMemos;
  std::uint32_t m_recNo = 0;
  bool m_eof = false;
  bool m_bof = false;
  bool m_changed = false;
  bool m_appending = false;
  std::int64_t m_lastStamp = 0;

  bool m_tableLocked = false;
  bool m_groupTable = false;
  std::set<std::uint32_t> m_recordLocks;
  std::set<std::uint32_t> m_groupRecords;
  bool m_intentHeld = false;
  bool m_appendHeld = false;

  bool m_autoIncrementOff = false;
  bool m_autoTimestampOff = false;

  bool m_holdingRecordsStill = false;

  bool m_forceRead = false;
  bool m_forceWrite = false;
  std::uint32_t m_cacheFirst = 0;
  std::uint32_t m_cacheCount = 0;
  std::uint64_t m_cacheToken = 0;
  std::vector<std::uint8_t> m_cache;
  std::map<std::uint32_t, std::vector<std::uint8_t>> m_writeBuffer;
};

}  // namespace tableengine

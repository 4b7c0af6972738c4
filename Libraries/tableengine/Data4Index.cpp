// The parts of Data4 that keep and use the production index: opening it
// with the table, keeping every tag current as records change, walking and
// seeking in a tag, building tags, and packing.
#include "tableengine/ByteOrder.h"
#include "tableengine/Code4.h"
#include "tableengine/Data4.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/FileIo.h"
#include "tableengine/FileLocks.h"
#include "tableengine/Index4.h"
#include "tableengine/TablePaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tableengine {

bool Data4::HasIndex() const {
  return m_index && m_index->IsOpen();
}

bool Data4::IndexActive() const {
  return HasIndex() && !m_index->Tags().empty();
}

// Tag changes stay in memory until a flush (with the write-in-progress
// mark set until then) only where nobody else can change the index
// meanwhile: an exclusive open, or a batch under the table lock. Kept back
// otherwise, another writer's save would be overwritten by this one's.
bool Data4::DeferIndexSave() const {
  return m_exclusive || (WriteBuffered() && m_tableLocked);
}

// The write-in-progress mark between changes: set while tag changes are
// kept back, or while the table is open without the index it has.
std::uint8_t Data4::RestingMark() const {
  return m_indexStale || (m_index && m_index->Changed()) ? 1 : 0;
}

Tag4InfoList Data4::TagInfo() const {
  return HasIndex() ? m_index->Definitions() : Tag4InfoList{};
}

Tag4* Data4::TagFind(const std::string& name) const {
  return HasIndex() ? m_index->Find(name) : nullptr;
}

// Called by OpenFiles after the header is read.
int Data4::OpenIndex() {
  m_indexPath = IndexPathFor(m_path);
  if ((m_header.tableFlags & kTableHasIndex) == 0) return r4success;
  if (!m_code.autoOpenIndex) {
    m_indexStale = access(m_indexPath.c_str(), F_OK) == 0;
    return r4success;
  }
  m_index = std::make_unique<Index4>();
  const int rc = m_index->Open(m_indexPath, m_header, m_readOnly);
  if (rc == r4success) return r4success;
  m_index.reset();
  // A missing or damaged index is one the table layer rebuilds.
  return m_code.OpenError(r4noOpen, m_indexPath, rc);
}

int Data4::RefreshIndex() {
  if (!HasIndex()) return r4success;
  const int rc = m_index->Refresh(m_header);
  // Another context may have made the index anew: the selection follows
  // the tag's name.
  m_selected = m_selectedName.empty() ? nullptr : m_index->Find(m_selectedName);
  return rc == r4success ? r4success : m_code.Error(rc, m_indexPath);
}

int Data4::SaveIndex() {
  if (!HasIndex() || !m_index->Changed()) return r4success;
  if (int rc = m_index->Save(); rc != r4success) return m_code.Error(rc, m_indexPath, errno);
  return r4success;
}

// ---- keeping tags current ----------------------------------------------------

int Data4::CheckUniqueKeys(const std::uint8_t* record, std::uint32_t number) {
  if (!IndexActive()) return r4success;
  std::string key;
  for (const auto& tag : m_index->Tags()) {
    if (!tag->Unique() || !tag->KeyOf(RecordView(record), key)) continue;
    if (tag->HeldByOther(key, number)) return m_code.uniqueRule == 20 ? r4unique : r4success;
  }
  return r4success;
}

void Data4::UpdateTags(const std::uint8_t* before, const std::uint8_t* after, std::uint32_t number) {
  if (!IndexActive()) return;
  std::string oldKey, newKey;
  for (const auto& tag : m_index->Tags()) {
    const bool wasIn = before != nullptr && tag->KeyOf(RecordView(before), oldKey);
    const bool isIn = tag->KeyOf(RecordView(after), newKey);
    if (wasIn && isIn && oldKey == newKey) continue;
    // The tag notes the pages it changed; the save writes those.
    if (wasIn) tag->Erase(oldKey, number);
    if (isIn) tag->Insert(newKey, number);
  }
}

// ---- building --------------------------------------------------------------

int Data4::BuildTags(const std::vector<std::unique_ptr<Tag4>>& tags, const std::uint8_t* records,
                     std::uint32_t count) {
  const std::size_t length = m_header.recordLength;
  for (const auto& tag : tags) {
    std::vector<CdxEntry> entries;
    std::string key;
    for (std::uint32_t n = 1; n <= count; ++n) {
      if (tag->KeyOf(RecordView(records + (n - 1) * length), key)) entries.push_back(CdxEntry{key, n});
    }
    std::sort(entries.begin(), entries.end(), EntryBefore);
    bool duplicate = false;
    for (std::size_t i = 1; tag->Unique() && i < entries.size() && !duplicate; ++i) {
      duplicate = entries[i].key == entries[i - 1].key;
    }
    tag->Entries().Assign(std::move(entries));
    if (duplicate) return r4unique;
  }
  return r4success;
}

int Data4::BuildFromFile(const std::vector<std::unique_ptr<Tag4>>& tags) {
  const std::uint64_t size = std::uint64_t{m_header.recordCount} * m_header.recordLength;
  std::vector<std::uint8_t> records(size);
  if (size != 0 && !ReadAll(m_dbf, records.data(), records.size(), m_header.headerLength)) {
    return m_code.Error(e4read, m_path, errno);
  }
  for (const auto& [number, bytes] : m_writeBuffer) {
    if (number >= 1 && number <= m_header.recordCount) {
      std::copy(bytes.begin(), bytes.end(), records.begin() + std::ptrdiff_t{number - 1} * m_header.recordLength);
    }
  }
  return BuildTags(tags, records.data(), m_header.recordCount);
}

// A unique tag met a duplicate: the index goes, so that nothing reads an
// incomplete tag; the next open answers r4noOpen until it is made again.
int Data4::DropIndex() {
  m_selected = nullptr;
  m_selectedName.clear();
  if (m_index) m_index->Close();
  m_index.reset();
  unlink(m_indexPath.c_str());
  return r4unique;
}

int Data4::Reindex() {
  if (!HasIndex()) return m_code.Error(e4parm, m_path);
  if (m_readOnly) return m_code.Error(e4readOnly, m_path);
  if (int rc = WritePending(); rc != r4success) return rc;
  if (int rc = FlushWriteBuffer(); rc != r4success) return rc;
  return BuildIndex();
}

// Builds every tag from the records and saves the index, under the append
// lock and the write-in-progress mark, so that a crash part-way makes the
// next open build it again.
int Data4::BuildIndex() {
  if (int rc = BeginHeaderChange(false); rc != r4success) return rc;
  int rc = SetWriteMark(true);
  if (rc == r4success) rc = BuildFromFile(m_index->Tags());
  if (rc == r4unique) {
    EndHeaderChange();
    return DropIndex();
  }
  if (rc == r4success) {
    m_index->MarkChanged();
    rc = SaveIndex();
  }
  if (rc == r4success) {
    m_header.tableFlags |= kTableHasIndex;
    m_header.writeMark = RestingMark();
    rc = WriteHeaderPrefix();
  }
  EndHeaderChange();
  return rc;
}

int Data4::CreateIndex(const Tag4InfoList& tags) {
  if (m_readOnly) return m_code.Error(e4readOnly, m_path);
  if (!m_exclusive && !m_tableLocked) return m_code.Error(e4notLocked, m_path);
  if (int rc = WritePending(); rc != r4success) return rc;
  if (int rc = FlushWriteBuffer(); rc != r4success) return rc;
  m_selected = nullptr;
  m_selectedName.clear();
  auto index = std::make_unique<Index4>();
  if (int rc = index->Create(m_indexPath.empty() ? IndexPathFor(m_path) : m_indexPath, m_header, tags);
      rc != r4success) {
    return m_code.Error(rc, m_path);
  }
  if (m_index) m_index->Close();
  m_index = std::move(index);
  m_indexPath = m_index->Path();
  m_indexStale = false;
  return BuildIndex();
}

int Data4::AddTags(const Tag4InfoList& tags) {
  Tag4InfoList all = TagInfo();
  all.insert(all.end(), tags.begin(), tags.end());
  return CreateIndex(all);
}

// ---- walking a tag -----------------------------------------------------------

// A pack in place copies the packed records over the table and then saves
// the index built for them; a read between the two would find a record
// number in the old index and stand on whichever record moved there. A walk
// or seek therefore holds the move lock shared from the index refresh to
// the record read, and waits for a pack only as long as a lock's attempts
// allow: then it answers r4locked and the caller may try again. Nothing is
// taken where no other context can pack meanwhile (an exclusive open, or
// the table lock of this handle), nor again inside a walk that holds it.
// Pending writes go out before it is taken: a writer waits for the append
// lock, which a packer holds while it waits for the readers.
Data4::RecordsHeldStill::RecordsHeldStill(Data4& table) : m_table(table) {
  m_result = table.WritePending();
  if (m_result != r4success) return;
  if (table.m_exclusive || table.m_tableLocked || table.m_holdingRecordsStill) return;
  m_result = table.TakeLock(false, kMoveLock, 1);
  m_taken = m_result == r4success;
  table.m_holdingRecordsStill = m_taken;
}

Data4::RecordsHeldStill::~RecordsHeldStill() {
  if (!m_taken) return;
  ReleaseLock(m_table.m_dbf, kMoveLock, 1);
  m_table.m_holdingRecordsStill = false;
}

int Data4::Select(const std::string& tagName) {
  if (tagName.find_first_not_of(' ') == std::string::npos) {
    m_selected = nullptr;
    m_selectedName.clear();
    return r4success;
  }
  if (int rc = RefreshIndex(); rc != r4success) return rc;
  Tag4* tag = TagFind(tagName);
  if (tag == nullptr) return r4noTag;
  m_selected = tag;
  m_selectedName = tag->Name();
  return r4success;
}

// Where the current record stands in the selected tag: its own entry when
// the tag holds it (exact), else the first entry after where it would be.
std::size_t Data4::CurrentTagPosition(bool& exact) {
  exact = false;
  const auto& entries = m_selected->Entries();
  if (m_eof || m_recNo == 0) return entries.size();
  std::string key;
  if (!m_selected->KeyOf(RecordView(m_stored.data()), key)) {
    // Not in the tag (a filter leaves it out): the walk goes on from the
    // entry after the record's number, as good a place as any.
    std::size_t position = 0;
    for (const CdxEntry& entry : entries) {
      if (entry.record > m_recNo) return position;
      ++position;
    }
    return entries.size();
  }
  const std::size_t at = m_selected->LowerBound(key, m_recNo);
  exact = at < entries.size() && entries[at].record == m_recNo && entries[at].key == key;
  return at;
}

int Data4::TagGoPosition(std::size_t position) {
  const auto& entries = m_selected->Entries();
  if (position >= entries.size()) {
    const int rc = Go(0xFFFFFFFFu);
    return rc == r4eof ? r4eof : rc;
  }
  const int rc = Go(entries[position].record);
  // An entry past the table's end means the index is behind the table.
  return rc == r4eof ? m_code.Error(e4index, m_indexPath) : rc;
}

int Data4::TagEdge(bool last) {
  const RecordsHeldStill still(*this);
  if (still.Result() != r4success) return still.Result();
  if (int rc = RefreshIndex(); rc != r4success) return rc;
  if (m_selected == nullptr) return last ? Bottom() : Top();
  const std::size_t count = m_selected->Entries().size();
  if (count == 0) {
    const int rc = Go(0xFFFFFFFFu);
    m_bof = true;
    return rc;
  }
  return TagGoPosition(last ? count - 1 : 0);
}

int Data4::TagSkip(long count) {
  const RecordsHeldStill still(*this);
  if (still.Result() != r4success) return still.Result();
  if (int rc = RefreshIndex(); rc != r4success) return rc;
  if (m_selected == nullptr) return Skip(count);
  if (m_recNo == 0 && !m_eof) {
    const int rc = TagEdge(false);
    if (rc != r4success || count == 1) return rc;
    if (count < 1) {
      m_bof = true;
      return r4bof;
    }
    return TagSkip(count - 1);
  }
  bool exact = false;
  const std::size_t at = CurrentTagPosition(exact);
  const std::size_t size = m_selected->Entries().size();
  // Standing between entries, a step forward lands on the next one.
  long long target = static_cast<long long>(at) + count - (!exact && count > 0 ? 1 : 0);
  if (m_eof) target = static_cast<long long>(size) + count;
  if (target < 0) {
    if (size == 0) return TagGoPosition(0);
    const int rc = TagGoPosition(0);
    if (rc != r4success) return rc;
    m_bof = true;
    return r4bof;
  }
  return TagGoPosition(static_cast<std::size_t>(target));
}

// ---- seeking -------------------------------------------------------------------

int Data4::SeekKey(const std::string& key, bool next) {
  std::size_t at = m_selected->SeekPosition(key);
  if (next && !m_eof && m_recNo != 0) {
    bool exact = false;
    const std::size_t current = CurrentTagPosition(exact);
    if (exact && m_selected->Matches(current, key)) at = current + 1;
  }
  const int rc = TagGoPosition(at);
  if (rc != r4success) return rc;
  return m_selected->Matches(at, key) ? r4success : r4after;
}

int Data4::SeekText(std::string_view text, bool next) {
  const RecordsHeldStill still(*this);
  if (still.Result() != r4success) return still.Result();
  if (int rc = RefreshIndex(); rc != r4success) return rc;
  if (m_selected == nullptr) return r4noTag;
  std::string key;
  if (!m_selected->SeekKey(text, key)) return m_code.Error(e4parm, m_path);
  return SeekKey(key, next);
}

int Data4::SeekNumber(double value, bool next) {
  const RecordsHeldStill still(*this);
  if (still.Result() != r4success) return still.Result();
  if (int rc = RefreshIndex(); rc != r4success) return rc;
  if (m_selected == nullptr) return r4noTag;
  std::string key;
  if (!m_selected->SeekKey(value, key)) return m_code.Error(e4parm, m_path);
  return SeekKey(key, next);
}

int Data4::LookUp(const std::string& tagName, std::string_view text) {
  if (int rc = RefreshIndex(); rc != r4success) return rc;
  Tag4* tag = TagFind(tagName);
  if (tag == nullptr) return r4noTag;
  std::string key;
  if (!tag->SeekKey(text, key)) return m_code.Error(e4parm, m_path);
  const std::size_t at = tag->SeekPosition(key);
  if (tag->Matches(at, key)) return r4success;
  return at < tag->Entries().size() ? r4after : r4eof;
}

}  // namespace tableengine

#include "tableengine/Relate4.h"

#include "tableengine/Code4.h"
#include "tableengine/Data4.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/Tag4.h"
#include "tableengine/expr/ExprTerms.h"

#include <algorithm>
#include <numeric>

namespace tableengine {

struct Relate4::Slave {
  std::size_t parent = 0;  // its place in a row: 0 the master, n the slave numbered n - 1
  Data4* table = nullptr;
  std::unique_ptr<Expr4> expression;
  std::string tagName;
  bool scan = false;
  RelateMissing missing = RelateMissing::Skip;
  Tag4* tag = nullptr;  // found again at each Build: the index may have been made anew
  std::string key;
};

namespace {

constexpr std::uint32_t kBlank = 0;
constexpr std::uint32_t kPastEnd = 0xFFFFFFFFu;

// The key that finds a value in a tag: a character value matches the keys
// it begins.
std::string SearchKey(const Tag4& tag, const ExprValue& value) {
  if (tag.KeyType() == ExprType::Character) return value.text.substr(0, tag.KeyLength());
  return tag.KeyOfValue(value);
}

}  // namespace

Relate4::Relate4(Data4& master) : m_master(master), m_lifetimes{master.Lifetime()} {}

Relate4::~Relate4() = default;

bool Relate4::TablesGone() const {
  for (const auto& lifetime : m_lifetimes) {
    if (lifetime.expired()) return true;
  }
  return false;
}

int Relate4::AddSlave(int parent, Data4& slave, const std::string& masterExpression, const std::string& tagName,
                      int type, RelateMissing missing, int& number) {
  number = -1;
  if (TablesGone()) return e4parm;
  if (parent < -1 || parent >= static_cast<int>(m_slaves.size()) || (type != kRelateExact && type != kRelateScan)) {
    return m_master.Context().Error(e4parm, m_master.FileName());
  }
  Data4& parentTable = parent < 0 ? m_master : *m_slaves[static_cast<std::size_t>(parent)]->table;
  auto made = std::make_unique<Slave>();
  if (int rc = Expr4::Parse(parentTable, masterExpression, made->expression); rc != r4success) return rc;
  if (int rc = slave.RefreshTags(); rc != r4success) return rc;
  Tag4* tag = slave.TagFind(tagName);
  if (tag == nullptr) return r4noTag;
  if (made->expression->Type() != tag->KeyType()) {
    slave.Context().ErrorSet(e4expression);
    return e4expression;
  }
  made->parent = static_cast<std::size_t>(parent + 1);
  made->table = &slave;
  m_lifetimes.push_back(slave.Lifetime());
  made->tagName = tagName;
  made->scan = type == kRelateScan;
  made->missing = missing;
  m_slaves.push_back(std::move(made));
  number = static_cast<int>(m_slaves.size()) - 1;
  m_built = false;
  return r4success;
}

int Relate4::SetQuery(const std::string& expression) {
  if (TablesGone()) return e4parm;
  m_built = false;
  m_query.reset();
  m_queryText.clear();
  if (expression.find_first_not_of(' ') == std::string::npos) return r4success;
  if (int rc = Expr4::Parse(m_master, expression, m_query); rc != r4success) return rc;
  if (m_query->Type() != ExprType::Logical) {
    m_query.reset();
    m_master.Context().ErrorSet(e4expression);
    return e4expression;
  }
  m_queryText = expression;
  return r4success;
}

int Relate4::SetSort(const std::string& expression) {
  if (TablesGone()) return e4parm;
  m_built = false;
  m_sort.reset();
  if (expression.find_first_not_of(' ') == std::string::npos) return r4success;
  if (int rc = Expr4::Parse(m_master, expression, m_sort); rc != r4success) return rc;
  if (m_sort->Type() == ExprType::Logical) {
    m_sort.reset();
    m_master.Context().ErrorSet(e4expression);
    return e4expression;
  }
  return r4success;
}

// ---- making the set -------------------------------------------------------

// A term "FIELD = constant" whose field is the key of a master tag, and
// whose tag filter the query (or the selected tag) also asks for, gives the
// master records to read: the key range of the smallest such term. The query
// is still evaluated over every row, so the range only has to hold every
// answer.
bool Relate4::TagRange(std::vector<std::uint32_t>& records, int& rc) {
  rc = r4success;
  if (m_queryText.empty() || !m_master.HasIndex()) return false;
  const std::vector<ExprTerm> terms = AndTerms(m_queryText);
  std::vector<std::string> implied;
  for (const ExprTerm& term : terms) implied.push_back(term.normal);
  Tag4* selected = m_master.SelectedTag();
  if (selected != nullptr && !selected->Info().filter.empty()) implied.push_back(NormalForm(selected->Info().filter));

  const Tag4* best = nullptr;
  std::size_t bestFirst = 0, bestEnd = 0;
  for (const ExprTerm& term : terms) {
    std::string field;
    ExprToken constant;
    if (!IsFieldEqualsConstant(term, field, constant)) continue;
    for (const Tag4Info& info : m_master.TagInfo()) {
      if (NormalForm(info.expression) != field) continue;
      if (info.filter.find_first_not_of(' ') != std::string::npos &&
          std::find(implied.begin(), implied.end(), NormalForm(info.filter)) == implied.end()) {
        continue;
      }
      const Tag4* tag = m_master.TagFind(info.name);
      ExprValue value;
      if (constant.kind == TokenKind::String) {
        if (tag->KeyType() != ExprType::Character) continue;
        value.type = ExprType::Character;
        value.text = constant.text;
      } else {
        if (tag->KeyType() != ExprType::Numeric) continue;
        value.type = ExprType::Numeric;
        value.number = constant.number;
      }
      const std::string key = SearchKey(*tag, value);
      const std::size_t first = tag->SeekPosition(key);
      std::size_t end = first;
      while (tag->Matches(end, key)) ++end;
      if (best == nullptr || end - first < bestEnd - bestFirst) {
        best = tag;
        bestFirst = first;
        bestEnd = end;
      }
    }
  }
  if (best == nullptr) return false;
  records.clear();
  for (std::size_t at = bestFirst; at < bestEnd; ++at) records.push_back(best->Entries()[at].record);
  if (selected == best) return true;
  if (selected == nullptr) {
    std::sort(records.begin(), records.end());
    return true;
  }
  // Another tag gives the order: each record takes its place in that tag,
  // and records the tag's filter leaves out go.
  std::vector<std::pair<std::size_t, std::uint32_t>> placed;
  std::string key;
  for (std::uint32_t record : records) {
    if (rc = m_master.Go(record); rc != r4success) return true;
    if (!selected->KeyOf(ExprRecord{&m_master.Header(), m_master.Record()}, key)) continue;
    placed.emplace_back(selected->LowerBound(key, record), record);
  }
  std::sort(placed.begin(), placed.end());
  records.clear();
  for (const auto& [position, record] : placed) records.push_back(record);
  return true;
}

int Relate4::Candidates(std::vector<std::uint32_t>& records) {
  int rc = r4success;
  m_usedTagRange = TagRange(records, rc);
  if (m_usedTagRange || rc != r4success) return rc;
  if (Tag4* selected = m_master.SelectedTag()) {
    records.reserve(selected->Entries().size());
    for (const CdxEntry& entry : selected->Entries()) records.push_back(entry.record);
    return r4success;
  }
  records.resize(m_master.RecCount());
  std::iota(records.begin(), records.end(), 1u);
  return r4success;
}

int Relate4::Keep(const std::vector<std::uint32_t>& row) {
  if (m_query && !m_query->IsTrue()) return r4success;
  m_rows.insert(m_rows.end(), row.begin(), row.end());
  if (m_sort) {
    m_sortValues.emplace_back();
    m_sort->Evaluate(m_sortValues.back());
  }
  return r4success;
}

// Positions the slaves from the given one on, for the master record (and
// the slaves before) already in place, and keeps each row that passes.
int Relate4::Expand(std::size_t index, std::vector<std::uint32_t>& row) {
  if (index == m_slaves.size()) return Keep(row);
  Slave& slave = *m_slaves[index];
  // The slave of a blank slave is blank too.
  const bool parentBlank = slave.parent != 0 && row[slave.parent] == kBlank;
  std::size_t first = 0, end = 0;
  if (!parentBlank) {
    ExprValue value;
    slave.expression->Evaluate(value);
    slave.key = SearchKey(*slave.tag, value);
    first = slave.tag->SeekPosition(slave.key);
    end = first;
    while (slave.tag->Matches(end, slave.key) && (slave.scan || end == first)) ++end;
  }
  if (first == end) {
    if (!parentBlank && slave.missing == RelateMissing::Skip) return r4success;
    row[index + 1] = kBlank;
    const int rc = slave.table->Go(kPastEnd);
    if (rc != r4eof && rc != r4success) return rc;
    return Expand(index + 1, row);
  }
  for (std::size_t at = first; at < end; ++at) {
    const std::uint32_t record = slave.tag->Entries()[at].record;
    row[index + 1] = record;
    if (int rc = slave.table->Go(record); rc != r4success) {
      // An entry past the table's end: the index is behind the table.
      return rc == r4eof ? slave.table->Context().Error(e4index, slave.table->FileName()) : rc;
    }
    if (int rc = Expand(index + 1, row); rc != r4success) return rc;
  }
  return r4success;
}

int Relate4::Build() {
  m_rows.clear();
  m_sortValues.clear();
  m_current = -1;
  m_built = false;
  std::vector<std::unique_ptr<Data4::RecordsHeldStill>> still;
  if (int rc = HoldRecordsStill(still); rc != r4success) return rc;
  if (int rc = m_master.RefreshTags(); rc != r4success) return rc;
  for (auto& slave : m_slaves) {
    if (int rc = slave->table->RefreshTags(); rc != r4success) return rc;
    slave->tag = slave->table->TagFind(slave->tagName);
    if (slave->tag == nullptr) return r4noTag;
  }
  std::vector<std::uint32_t> records;
  if (int rc = Candidates(records); rc != r4success) return rc;
  std::vector<std::uint32_t> row(m_slaves.size() + 1, kBlank);
  for (std::uint32_t record : records) {
    row[0] = record;
    if (int rc = m_master.Go(record); rc != r4success) {
      return rc == r4eof ? m_master.Context().Error(e4index, m_master.FileName()) : rc;
    }
    if (int rc = Expand(0, row); rc != r4success) return rc;
  }
  if (m_sort) {
    const std::size_t width = row.size();
    std::vector<std::size_t> order(m_sortValues.size());
    std::iota(order.begin(), order.end(), 0);
    const bool text = m_sort->Type() == ExprType::Character;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return text ? m_sortValues[a].text < m_sortValues[b].text : m_sortValues[a].number < m_sortValues[b].number;
    });
    std::vector<std::uint32_t> sorted;
    sorted.reserve(m_rows.size());
    for (std::size_t at : order) {
      sorted.insert(sorted.end(), m_rows.begin() + static_cast<std::ptrdiff_t>(at * width),
                    m_rows.begin() + static_cast<std::ptrdiff_t>((at + 1) * width));
    }
    m_rows = std::move(sorted);
    m_sortValues.clear();
  }
  m_built = true;
  return r4success;
}

// ---- walking ----------------------------------------------------------------

long Relate4::Count() {
  if (TablesGone()) return e4parm;
  if (!m_built) {
    if (int rc = Build(); rc != r4success) return rc;
  }
  return static_cast<long>(m_rows.size() / (m_slaves.size() + 1));
}

// The rows hold the record numbers of when the relation was built. Another
// context's pack in place moves records under those numbers; a slave whose
// key no longer answers its parent shows it, and the relation is built again
// at its next Top. The move answers r4locked, for the caller to try again.
int Relate4::Position(std::size_t row) {
  const std::size_t width = m_slaves.size() + 1;
  const std::uint32_t* records = &m_rows[row * width];
  m_current = static_cast<long>(row);
  std::vector<std::unique_ptr<Data4::RecordsHeldStill>> still;
  if (int rc = HoldRecordsStill(still); rc != r4success) return rc;
  int rc = m_master.Go(records[0]);
  for (std::size_t i = 0; rc == r4success && i < m_slaves.size(); ++i) {
    rc = m_slaves[i]->table->Go(records[i + 1] == kBlank ? kPastEnd : records[i + 1]);
    if (rc == r4eof && records[i + 1] == kBlank) rc = r4success;
  }
  if (rc == r4success && SlavesAnswerParents()) return r4success;
  // A record number past the table's end is a pack's doing too.
  if (rc != r4success && rc != r4eof) return rc;
  m_built = false;
  m_current = -1;
  return r4locked;
}

// Keeps other contexts' packs from moving the records of the master and
// every slave while still lives: the tag entries read meanwhile name the
// records they did when read.
int Relate4::HoldRecordsStill(std::vector<std::unique_ptr<Data4::RecordsHeldStill>>& still) {
  still.push_back(std::make_unique<Data4::RecordsHeldStill>(m_master));
  for (const auto& slave : m_slaves) still.push_back(std::make_unique<Data4::RecordsHeldStill>(*slave->table));
  for (const auto& held : still) {
    if (held->Result() != r4success) return held->Result();
  }
  return r4success;
}

// Whether every positioned slave holds the key its parent asks for. A slave
// its tag's filter leaves out (deleted since) has not moved and passes.
bool Relate4::SlavesAnswerParents() {
  std::string key;
  for (const auto& slave : m_slaves) {
    if (slave->table->Eof()) continue;
    ExprValue value;
    slave->expression->Evaluate(value);
    const std::string sought = SearchKey(*slave->tag, value);
    if (!slave->tag->KeyOf(ExprRecord{&slave->table->Header(), slave->table->Record()}, key)) continue;
    if (key.compare(0, sought.size(), sought) != 0) return false;
  }
  return true;
}

int Relate4::Top() {
  if (TablesGone()) return e4parm;
  int rc = r4locked;
  for (int attempt = 0; rc == r4locked && attempt < m_master.Context().Attempts(); ++attempt) {
    if (attempt != 0) m_master.Context().LockPause();
    if (rc = Build(); rc != r4success) return rc;
    if (m_rows.empty()) return r4eof;
    rc = Position(0);
  }
  return rc;
}

int Relate4::Bottom() {
  if (TablesGone()) return e4parm;
  if (int rc = Build(); rc != r4success) return rc;
  if (m_rows.empty()) return r4eof;
  return Position(static_cast<std::size_t>(Count() - 1));
}

int Relate4::Skip(long count) {
  if (TablesGone()) return e4parm;
  if (!m_built || m_current < 0) return Top();
  const long rows = Count();
  const long target = m_current + count;
  if (target >= rows) {
    m_current = rows;
    return r4eof;
  }
  if (target < 0) {
    if (rows == 0) return r4eof;
    if (int rc = Position(0); rc != r4success) return rc;
    return r4bof;
  }
  return Position(static_cast<std::size_t>(target));
}

int Relate4::SkipMaster() {
  if (TablesGone()) return e4parm;
  if (!m_built || m_current < 0) return Top();
  const std::size_t width = m_slaves.size() + 1;
  const long rows = Count();
  if (m_current >= rows) return r4eof;
  const std::uint32_t master = m_rows[static_cast<std::size_t>(m_current) * width];
  long next = m_current + 1;
  while (next < rows && m_rows[static_cast<std::size_t>(next) * width] == master) ++next;
  if (next >= rows) {
    m_current = rows;
    return r4eof;
  }
  return Position(static_cast<std::size_t>(next));
}

}  // namespace tableengine

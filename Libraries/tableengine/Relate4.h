#pragma once
// A relation: a master table walked in the order of its selected tag (or of
// its records), with slaves matched to it, and slaves of slaves, each by an
// expression over its parent and a tag of the slave. Each combination of a
// master record with its slaves' records is a row; a query over the row
// decides which rows are in the set, and a sort expression may order them.
//
// The set is made at Top() or Bottom() (and by Count()) and walked from
// there, forwards or backwards; after every step the master and every slave
// stand on their records of the row (a slave without a match on a blank
// record), so reads through the tables see the row. Changes made to the
// tables during a walk are seen at the next Top() or Bottom(). A step that
// finds its records moved by another context's pack answers r4locked; the
// set is then made again at the next Top().
//
// A query term "FIELD = constant" of the master, joined to the rest by
// .AND., is answered through a tag of the master whose key is that field
// when the tag's filter is a term of the query too (or the filter of the
// master's selected tag): only that key range is read, not the table.
//
// A relation may outlive its tables: once one of them is closed, every call
// answers e4parm and touches none of them.
#include "tableengine/Data4.h"
#include "tableengine/expr/Expr4.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tableengine {

class Data4;

// Relation types: the first matching slave record, or one row per match.
constexpr int kRelateExact = 108;
constexpr int kRelateScan = 109;

// What a master row without a matching slave record becomes.
enum class RelateMissing { Skip, Blank };

class Relate4 {
public:
  explicit Relate4(Data4& master);
  ~Relate4();
  Relate4(const Relate4&) = delete;
  Relate4& operator=(const Relate4&) = delete;

  Data4& Master() const { return m_master; }

  // Adds a slave under parent (-1: the master; otherwise a number an earlier
  // AddSlave gave). masterExpression is parsed against the parent table;
  // its value is sought in the slave's tag (a character value matches the
  // keys it begins). r4success with the slave's number; e4expression for an
  // expression that does not parse or whose type is not the tag's; r4noTag
  // for a tag the slave does not have; e4parm for a bad parent or type.
  int AddSlave(int parent, Data4& slave, const std::string& masterExpression, const std::string& tagName, int type,
               RelateMissing missing, int& number);

  // The query over the row, parsed against the master ("alias->FIELD" for
  // slaves' fields, named calculations as NAME()); empty: every row.
  // e4expression when it does not parse or is not logical.
  int SetQuery(const std::string& expression);
  // The order of the rows: a character, numeric or date expression over the
  // row, rows of equal value in walking order; empty: the master's order.
  int SetSort(const std::string& expression);

  // r4success on the first (last) row, r4eof when the set is empty.
  int Top();
  int Bottom();
  // Moves by count rows: r4eof past the last, r4bof before the first (then
  // standing on the first).
  int Skip(long count = 1);
  // Moves to the next row of another master record (the rows of a scan
  // slave share their master record).
  int SkipMaster();
  // The rows in the set (made when not yet made), or a negative error code.
  long Count();
  // Whether the last set was read through a tag's key range (for tests
  // and measurements).
  bool UsedTagRange() const { return m_usedTagRange; }

private:
  struct Slave;

  int Build();
  int Candidates(std::vector<std::uint32_t>& records);
  bool TagRange(std::vector<std::uint32_t>& records, int& rc);
  int Expand(std::size_t slave, std::vector<std::uint32_t>& row);
  int Keep(const std::vector<std::uint32_t>& row);
  int Position(std::size_t row);
  bool SlavesAnswerParents();
  int HoldRecordsStill(std::vector<std::unique_ptr<Data4::RecordsHeldStill>>& still);
  bool TablesGone() const;

  Data4& m_master;
  std::vector<std::unique_ptr<Slave>> m_slaves;
  std::vector<std::weak_ptr<const int>> m_lifetimes;  // of the master and every slave
  std::string m_queryText;
  std::unique_ptr<Expr4> m_query;
  std::unique_ptr<Expr4> m_sort;
  bool m_built = false;
  bool m_usedTagRange = false;
  // The rows, 1 + slave count record numbers each (0: a blank slave).
  std::vector<std::uint32_t> m_rows;
  std::vector<ExprValue> m_sortValues;
  long m_current = -1;
};

}  // namespace tableengine

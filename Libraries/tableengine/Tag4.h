#pragma once
// One tag of a table's production index, held in memory: its definition,
// its key and filter expressions bound to the table's fields, and its
// entries in key order (equal keys in record order), held leaf by leaf as
// the file holds them. Index4 reads the entries from the ".cdx" file and
// writes their changed pages back; Data4 keeps them current and walks them.
#include "tableengine/CdxFile.h"
#include "tableengine/FieldInfo.h"
#include "tableengine/TagEntries.h"
#include "tableengine/expr/Expr4.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tableengine {

struct DbfHeader;

class Tag4 {
public:
  // Binds a definition to the table's fields. r4success, e4expression (a
  // key or filter that does not parse, a filter that is not logical) or
  // e4parm (a name that is empty or too long, a key longer than 240 bytes).
  static int Make(const DbfHeader& header, const Tag4Info& info, std::unique_ptr<Tag4>& tag);

  const std::string& Name() const { return m_info.name; }
  const Tag4Info& Info() const { return m_info; }
  bool Unique() const { return m_info.unique != 0; }
  ExprType KeyType() const { return m_key->Type(); }
  std::size_t KeyLength() const { return m_keyLength; }

  // The key of a record; false when the filter leaves the record out.
  bool KeyOf(const ExprRecord& record, std::string& key) const;
  // The key bytes of a value of the tag's type.
  std::string KeyOfValue(const ExprValue& value) const;
  // A seek text converted to the tag's type: character keys may be shorter
  // (a prefix), numbers are decimal text, dates "YYYYMMDD", date-times
  // "YYYYMMDDhh:mm:ss.mmm". False for text that does not convert.
  bool SeekKey(std::string_view text, std::string& key) const;
  bool SeekKey(double value, std::string& key) const;

  const TagEntries& Entries() const { return m_entries; }
  TagEntries& Entries() { return m_entries; }
  bool CharacterKeys() const { return m_key->Type() == ExprType::Character; }
  // The first entry not before (key, record).
  std::size_t LowerBound(const std::string& key, std::uint32_t record) const;
  // The first entry whose key starts with (or follows) a seek key.
  std::size_t SeekPosition(const std::string& key) const;
  bool Matches(std::size_t position, const std::string& key) const;
  // Whether an entry with this key belongs to another record.
  bool HeldByOther(const std::string& key, std::uint32_t record) const;
  void Insert(const std::string& key, std::uint32_t record);
  void Erase(const std::string& key, std::uint32_t record);

  CdxTagImage Image() const;

private:
  Tag4() = default;

  Tag4Info m_info;
  std::unique_ptr<Expr4> m_key;
  std::unique_ptr<Expr4> m_filter;
  std::size_t m_keyLength = 0;
  TagEntries m_entries;
};

// Key bytes of a double that sort as the numbers do.
std::string NumericKey(double value);

}  // namespace tableengine

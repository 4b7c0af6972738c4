#pragma once
// One field of an open table, bound by name once per open: reads and
// assignments of the current record without any look-up by name.
//
// Assignments change the current record; Data4::Write() (or the next move,
// unlock, flush or close) stores it. An assignment answers r4success or an
// error code (no current record, read-only table, a value the type cannot
// hold).
#include "tableengine/DbfHeader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tableengine {

class Data4;

class Field4 {
public:
  // Unbound when the table has no field of that name (IsValid() false; every
  // read gives an empty value, every assignment e4fieldName).
  Field4(Data4& table, const std::string& name);
  virtual ~Field4() = default;

  bool IsValid() const { return m_layout != nullptr; }
  const std::string& Name() const;
  char Type() const { return m_layout ? m_layout->type : 0; }
  std::uint32_t Width() const { return m_layout ? m_layout->width : 0; }
  int Decimals() const { return m_layout ? m_layout->decimals : 0; }
  Data4& Table() const { return m_table; }
  std::size_t Index() const { return m_index; }

  // Reads of the current record.
  std::int32_t GetInt() const;
  double GetDouble() const;
  // The stored bytes of the field (a memo's are its block reference).
  std::string_view Bytes() const;
  // The field's text form: "C" as stored, numbers in decimal (C locale), "D"
  // as "YYYYMMDD", date-times as "YYYYMMDDhh:mm:ss" (".mmm" for "7"),
  // logicals "T" or "F", memos their contents.
  virtual std::string Text() const;

  int AssignInt(std::int32_t value);
  int AssignDouble(double value);
  // Text converted to the field's type: "C" cut or blank-padded to the
  // width; numbers parsed (C locale); "D" from "YYYYMMDD"; date-times from
  // "YYYYMMDDhh:mm:ss.mmm" (milliseconds kept only for "7").
  virtual int AssignText(std::string_view text);
  // Raw bytes, cut or padded with blanks to the width.
  int AssignBytes(std::string_view bytes);
  // From another field, converting between types.
  virtual int AssignField(const Field4& from);
  int AssignDateTime(const struct DateTimeParts& parts);

protected:
  std::uint8_t* Target();
  const std::uint8_t* Source() const;

  Data4& m_table;
  const FieldLayout* m_layout = nullptr;
  std::size_t m_index = 0;  // descriptor number
};

}  // namespace tableengine

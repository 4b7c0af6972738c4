#pragma once
// A memo field ("M", "X"): the value lives in the ".fpt" file and is read
// when asked for; an assignment is kept until the record is written.
#include "tableengine/Field4.h"

#include <vector>

namespace tableengine {

class Field4memo : public Field4 {
public:
  Field4memo(Data4& table, const std::string& name);

  // The memo's bytes (empty on a read failure, whose code ErrorCode of the
  // context holds).
  std::vector<std::uint8_t> Contents() const;
  std::size_t Length() const { return Contents().size(); }
  std::string Text() const override;

  int Assign(const std::uint8_t* data, std::size_t size);
  int AssignText(std::string_view text) override;
  int AssignField(const Field4& from) override;
};

}  // namespace tableengine

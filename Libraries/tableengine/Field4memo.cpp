#include "tableengine/Field4memo.h"

#include "tableengine/Code4.h"
#include "tableengine/Data4.h"
#include "tableengine/EngineCodes.h"

namespace tableengine {

Field4memo::Field4memo(Data4& table, const std::string& name) : Field4(table, name) {
  if (m_layout != nullptr && !m_layout->IsMemo()) m_layout = nullptr;
}

std::vector<std::uint8_t> Field4memo::Contents() const {
  std::vector<std::uint8_t> data;
  if (m_layout != nullptr) m_table.ReadMemo(m_index, data);
  return data;
}

std::string Field4memo::Text() const {
  std::vector<std::uint8_t> data = Contents();
  return std::string(data.begin(), data.end());
}

int Field4memo::Assign(const std::uint8_t* data, std::size_t size) {
  if (m_layout == nullptr) return m_table.Context().Error(e4fieldName, m_table.FileName());
  return m_table.AssignMemo(m_index, data, size);
}

int Field4memo::AssignText(std::string_view text) {
  return Assign(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

int Field4memo::AssignField(const Field4& from) {
  if (const auto* memo = dynamic_cast<const Field4memo*>(&from)) {
    std::vector<std::uint8_t> data = memo->Contents();
    return Assign(data.data(), data.size());
  }
  return AssignText(from.Text());
}

}  // namespace tableengine

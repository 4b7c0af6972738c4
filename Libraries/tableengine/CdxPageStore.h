#pragma once
// Where a tag's changed pages go when they are saved one by one: the index
// file gives out pages (from its free chain or past its end), takes back
// emptied ones, and writes the new bytes of each page and tag root.
#include <cstdint>

namespace tableengine {

class CdxPageStore {
public:
  virtual ~CdxPageStore() = default;
  virtual std::uint32_t Allocate() = 0;
  virtual void Release(std::uint32_t page) = 0;
  // bytes: one whole page.
  virtual void Write(std::uint32_t page, const std::uint8_t* bytes) = 0;
  virtual void SetRoot(std::uint32_t tagHeader, std::uint32_t root) = 0;
};

}  // namespace tableengine

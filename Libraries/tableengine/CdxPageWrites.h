#pragma once
// The pages one save of an index changes, gathered first and written
// together: node pages, pages given back to the free chain, tag roots, and
// last the directory header's free-chain start and change token.
#include "tableengine/CdxFile.h"
#include "tableengine/CdxPageStore.h"

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace tableengine {

class CdxPageWrites : public CdxPageStore {
public:
  // freePages: the free chain, its first page last; fileEnd: where pages
  // past the end begin. Both are updated as pages are given out and back.
  CdxPageWrites(std::vector<std::uint32_t>& freePages, std::uint64_t& fileEnd)
      : m_freePages(freePages), m_fileEnd(fileEnd) {}

  std::uint32_t Allocate() override;
  void Release(std::uint32_t page) override;
  void Write(std::uint32_t page, const std::uint8_t* bytes) override;
  void SetRoot(std::uint32_t tagHeader, std::uint32_t root) override;

  // Every page written, tag headers included, in order.
  std::vector<std::uint32_t> Written() const;

  // Writes the pages, then the directory header: the free chain's start,
  // and from the token on the bytes given (token, log position,
  // generation, log). False when a write failed or the file would pass the
  // 4 GB that its page offsets can address (then nothing is written).
  bool Apply(int fd, std::uint32_t freeHead, const std::vector<std::uint8_t>& fromToken) const;

private:
  std::vector<std::uint32_t>& m_freePages;
  std::uint64_t& m_fileEnd;
  std::map<std::uint32_t, std::array<std::uint8_t, kCdxPageSize>> m_pages;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> m_roots;
  bool m_full = false;
};

}  // namespace tableengine

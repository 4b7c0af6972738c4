#include "tableengine/CdxPageWrites.h"

#include "tableengine/ByteOrder.h"
#include "tableengine/CdxPage.h"
#include "tableengine/FileIo.h"

#include <algorithm>

namespace tableengine {

std::uint32_t CdxPageWrites::Allocate() {
  if (!m_freePages.empty()) {
    const std::uint32_t page = m_freePages.back();
    m_freePages.pop_back();
    return page;
  }
  if (m_fileEnd + kCdxPageSize > 0xFFFFFFFFull) {
    m_full = true;
    return 0;
  }
  const auto page = static_cast<std::uint32_t>(m_fileEnd);
  m_fileEnd += kCdxPageSize;
  return page;
}

void CdxPageWrites::Release(std::uint32_t page) {
  if (page == 0) return;
  std::array<std::uint8_t, kCdxPageSize> bytes{};
  StoreLittle<std::uint32_t>(bytes.data() + 4, m_freePages.empty() ? kCdxNoPage : m_freePages.back());
  m_pages[page] = bytes;
  m_freePages.push_back(page);
}

void CdxPageWrites::Write(std::uint32_t page, const std::uint8_t* bytes) {
  std::copy_n(bytes, kCdxPageSize, m_pages[page].begin());
}

void CdxPageWrites::SetRoot(std::uint32_t tagHeader, std::uint32_t root) {
  m_roots.emplace_back(tagHeader, root);
}

std::vector<std::uint32_t> CdxPageWrites::Written() const {
  std::vector<std::uint32_t> pages;
  for (const auto& entry : m_pages) pages.push_back(entry.first);
  for (const auto& root : m_roots) pages.push_back(root.first);
  std::sort(pages.begin(), pages.end());
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  return pages;
}

bool CdxPageWrites::Apply(int fd, std::uint32_t freeHead, const std::vector<std::uint8_t>& fromToken) const {
  if (m_full) return false;
  // Neighbouring pages go out in one write.
  std::vector<std::uint8_t> run;
  std::uint64_t runStart = 0;
  for (const auto& [page, bytes] : m_pages) {
    if (!run.empty() && runStart + run.size() != page) {
      if (!WriteAll(fd, run.data(), run.size(), runStart)) return false;
      run.clear();
    }
    if (run.empty()) runStart = page;
    run.insert(run.end(), bytes.begin(), bytes.end());
  }
  if (!run.empty() && !WriteAll(fd, run.data(), run.size(), runStart)) return false;
  for (const auto& [header, root] : m_roots) {
    std::uint8_t bytes[4];
    StoreLittle<std::uint32_t>(bytes, root);
    if (!WriteAll(fd, bytes, sizeof bytes, header)) return false;
  }
  std::uint8_t head[4];
  StoreLittle<std::uint32_t>(head, freeHead);
  return WriteAll(fd, head, sizeof head, 4) && WriteAll(fd, fromToken.data(), fromToken.size(), kCdxTokenOffset);
}

}  // namespace tableengine

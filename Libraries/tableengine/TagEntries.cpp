#include "tableengine/TagEntries.h"

#include "tableengine/ByteOrder.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace tableengine {
namespace {

// Between saves (a batch, an exclusive open) a leaf in memory may grow past
// one page; beyond this many entries it is halved, so that an insertion
// never moves more.
constexpr std::size_t kMemoryLeafLimit = 1024;
// Leaves of entries whose pages are not known.
constexpr std::size_t kUnknownLeafSize = 256;

using PageBytes = std::array<std::uint8_t, kCdxPageSize>;

}  // namespace

// ---- iterating ------------------------------------------------------------------

TagEntries::const_iterator::const_iterator(const TagEntries* owner, std::size_t leaf, std::size_t slot)
    : m_owner(owner), m_leaf(leaf), m_slot(slot) {
  SkipEmpty();
}

void TagEntries::const_iterator::SkipEmpty() {
  while (m_leaf < m_owner->m_leaves.size() && m_slot >= m_owner->m_leaves[m_leaf].entries.size()) {
    ++m_leaf;
    m_slot = 0;
  }
}

TagEntries::const_iterator::reference TagEntries::const_iterator::operator*() const {
  return m_owner->m_leaves[m_leaf].entries[m_slot];
}

TagEntries::const_iterator& TagEntries::const_iterator::operator++() {
  ++m_slot;
  SkipEmpty();
  return *this;
}

// ---- positions ------------------------------------------------------------------

TagEntries::TagEntries() {
  m_leaves.emplace_back();
}

void TagEntries::EnsureStarts() const {
  if (m_startsValid) return;
  m_starts.resize(m_leaves.size());
  std::size_t sum = 0;
  for (std::size_t i = 0; i < m_leaves.size(); ++i) {
    m_starts[i] = sum;
    sum += m_leaves[i].entries.size();
  }
  m_startsValid = true;
}

// The last leaf starting at or before the position: for an insertion at a
// leaf's start that is the leaf itself, at the very end the last leaf.
std::size_t TagEntries::LeafAt(std::size_t at) const {
  EnsureStarts();
  // Walks and seeks look at neighbouring positions: the leaf of the last
  // look-up is tried first.
  if (m_lastLeaf < m_leaves.size() && at >= m_starts[m_lastLeaf] &&
      at < m_starts[m_lastLeaf] + m_leaves[m_lastLeaf].entries.size()) {
    return m_lastLeaf;
  }
  m_lastLeaf =
      static_cast<std::size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), at) - m_starts.begin()) - 1;
  return m_lastLeaf;
}

const CdxEntry& TagEntries::operator[](std::size_t at) const {
  const std::size_t leaf = LeafAt(at);
  return m_leaves[leaf].entries[at - m_starts[leaf]];
}

std::vector<CdxEntry> TagEntries::ToVector() const {
  std::vector<CdxEntry> all;
  all.reserve(m_size);
  for (const Leaf& leaf : m_leaves) all.insert(all.end(), leaf.entries.begin(), leaf.entries.end());
  return all;
}

namespace {

// The first eight bytes of a key as a number that orders as the bytes do.
std::uint64_t Fence(const std::string& key) {
  std::uint64_t fence = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    fence = (fence << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  }
  return fence;
}

}  // namespace

void TagEntries::EnsureFences() const {
  if (m_fencesValid) return;
  m_fences.resize(m_leaves.size());
  for (std::size_t i = 0; i < m_leaves.size(); ++i) {
    m_fences[i] = m_leaves[i].entries.empty() ? ~std::uint64_t{0} : Fence(m_leaves[i].entries.back().key);
  }
  m_fencesValid = true;
}

void TagEntries::UpdateFence(std::size_t leaf) {
  if (m_fencesValid && !m_leaves[leaf].entries.empty()) m_fences[leaf] = Fence(m_leaves[leaf].entries.back().key);
}

std::size_t TagEntries::LowerBound(const CdxEntry& probe) const {
  if (m_size == 0) return 0;
  // Only a sole leaf is ever empty, so the leaves' last entries ascend. The
  // fences, side by side in memory, settle most of the search; only leaves
  // whose last key begins as the probe does are compared whole.
  EnsureFences();
  const std::uint64_t fence = Fence(probe.key);
  std::size_t low = static_cast<std::size_t>(std::lower_bound(m_fences.begin(), m_fences.end(), fence) - m_fences.begin());
  std::size_t high = static_cast<std::size_t>(std::upper_bound(m_fences.begin(), m_fences.end(), fence) - m_fences.begin());
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    const auto& entries = m_leaves[middle].entries;
    if (entries.empty() || EntryBefore(entries.back(), probe)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low == m_leaves.size()) return m_size;
  EnsureStarts();
  const auto& entries = m_leaves[low].entries;
  return m_starts[low] +
         static_cast<std::size_t>(std::lower_bound(entries.begin(), entries.end(), probe, EntryBefore) - entries.begin());
}

// ---- replacing ----------------------------------------------------------------------

void TagEntries::Assign(std::vector<CdxEntry> sorted) {
  m_leaves.clear();
  m_interior.clear();
  m_released.clear();
  m_size = sorted.size();
  for (std::size_t first = 0; first < sorted.size(); first += kUnknownLeafSize) {
    Leaf leaf;
    const std::size_t end = std::min(sorted.size(), first + kUnknownLeafSize);
    leaf.entries.assign(std::make_move_iterator(sorted.begin() + static_cast<std::ptrdiff_t>(first)),
                        std::make_move_iterator(sorted.begin() + static_cast<std::ptrdiff_t>(end)));
    m_leaves.push_back(std::move(leaf));
  }
  if (m_leaves.empty()) m_leaves.emplace_back();
  m_startsValid = m_fencesValid = false;
  m_pagesKnown = false;
  m_pagesChanged = false;
  m_leavesNoted = false;
}

void TagEntries::Assign(std::vector<CdxEntry> sorted, const CdxTagLayout& layout) {
  const auto& levels = layout.levels;
  bool fits = !levels.empty() && !levels[0].empty() && levels.back().size() == 1;
  if (fits) {
    std::size_t total = 0;
    for (const CdxNodeRef& leaf : levels[0]) {
      total += leaf.count;
      if (leaf.count == 0 && levels[0].size() > 1) fits = false;
    }
    fits = fits && total == sorted.size();
    for (std::size_t level = 1; fits && level < levels.size(); ++level) {
      std::size_t children = 0;
      for (const CdxNodeRef& node : levels[level]) children += node.count;
      fits = children == levels[level - 1].size();
    }
  }
  if (!fits) {
    Assign(std::move(sorted));
    return;
  }
  m_leaves.clear();
  m_interior.clear();
  m_released.clear();
  m_size = sorted.size();
  auto link = [&levels](Node& node, std::size_t level, std::size_t i) {
    const auto& nodes = levels[level];
    node.page = nodes[i].page;
    node.left = i == 0 ? kCdxNoPage : nodes[i - 1].page;
    node.right = i + 1 == nodes.size() ? kCdxNoPage : nodes[i + 1].page;
    node.root = level + 1 == levels.size();
  };
  std::size_t next = 0;
  for (std::size_t i = 0; i < levels[0].size(); ++i) {
    Leaf leaf;
    link(leaf, 0, i);
    const auto first = sorted.begin() + static_cast<std::ptrdiff_t>(next);
    leaf.entries.assign(std::make_move_iterator(first), std::make_move_iterator(first + levels[0][i].count));
    next += levels[0][i].count;
    m_leaves.push_back(std::move(leaf));
  }
  for (std::size_t level = 1; level < levels.size(); ++level) {
    std::vector<Node> nodes(levels[level].size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      link(nodes[i], level, i);
      nodes[i].count = levels[level][i].count;
    }
    m_interior.push_back(std::move(nodes));
  }
  m_header = layout.header;
  m_rootPage = levels.back()[0].page;
  m_startsValid = m_fencesValid = false;
  m_pagesKnown = true;
  m_pagesChanged = false;
  m_leavesNoted = false;
}

// ---- changing ---------------------------------------------------------------------

std::size_t TagEntries::ParentOf(std::size_t level, std::size_t child) const {
  std::size_t sum = 0;
  const auto& nodes = m_interior[level];
  for (std::size_t p = 0; p < nodes.size(); ++p) {
    sum += nodes[p].count;
    if (child < sum) return p;
  }
  return nodes.size() - 1;
}

void TagEntries::ChildrenChanged(std::size_t level, std::size_t child, int delta) {
  if (level >= m_interior.size()) return;
  Node& parent = m_interior[level][ParentOf(level, child)];
  parent.count = static_cast<std::uint32_t>(static_cast<long long>(parent.count) + delta);
  MarkStale(parent);
}

void TagEntries::NoteLeaves(std::size_t first, std::size_t last) {
  last = std::min(last, m_leaves.size() - 1);
  if (first > last) return;
  if (!m_leavesNoted) {
    m_firstNoted = first;
    m_lastNoted = last;
    m_leavesNoted = true;
    return;
  }
  m_firstNoted = std::min(m_firstNoted, first);
  m_lastNoted = std::max(m_lastNoted, last);
}

void TagEntries::ShiftLeaves(std::size_t at, std::ptrdiff_t delta) {
  if (!m_leavesNoted) return;
  if (m_firstNoted > at) m_firstNoted = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(m_firstNoted) + delta);
  if (m_lastNoted > at) m_lastNoted = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(m_lastNoted) + delta);
}

void TagEntries::Insert(std::size_t at, CdxEntry entry) {
  const std::size_t index = LeafAt(at);
  Leaf& leaf = m_leaves[index];
  const std::size_t slot = at - m_starts[index];
  if (slot == leaf.entries.size()) leaf.keyChanged = true;
  leaf.entries.insert(leaf.entries.begin() + static_cast<std::ptrdiff_t>(slot), std::move(entry));
  UpdateFence(index);
  leaf.dirty = true;
  NoteLeaves(index, index);
  ++m_size;
  for (std::size_t j = index + 1; j < m_starts.size(); ++j) ++m_starts[j];
  m_pagesChanged = true;
  if (leaf.entries.size() > kMemoryLeafLimit) {
    const std::size_t half = leaf.entries.size() / 2;
    SplitLeaf(index, {half, leaf.entries.size() - half});
  }
}

void TagEntries::Erase(std::size_t at) {
  const std::size_t index = LeafAt(at);
  Leaf& leaf = m_leaves[index];
  const std::size_t slot = at - m_starts[index];
  if (slot + 1 == leaf.entries.size()) leaf.keyChanged = true;
  leaf.entries.erase(leaf.entries.begin() + static_cast<std::ptrdiff_t>(slot));
  UpdateFence(index);
  leaf.dirty = true;
  NoteLeaves(index, index);
  --m_size;
  for (std::size_t j = index + 1; j < m_starts.size(); ++j) --m_starts[j];
  m_pagesChanged = true;
  if (leaf.entries.empty() && m_leaves.size() > 1) {
    if (leaf.page != 0) m_released.push_back(leaf.page);
    ChildrenChanged(0, index, -1);
    m_leaves.erase(m_leaves.begin() + static_cast<std::ptrdiff_t>(index));
    m_startsValid = m_fencesValid = false;
    // Its neighbours now point at each other.
    ShiftLeaves(index, -1);
    if (m_lastNoted >= m_leaves.size()) m_lastNoted = m_leaves.size() - 1;
    NoteLeaves(index == 0 ? 0 : index - 1, index);
  }
}

// The leaf keeps the first piece; the others follow it as new leaves.
void TagEntries::SplitLeaf(std::size_t index, const std::vector<std::size_t>& sizes) {
  std::vector<Leaf> added(sizes.size() - 1);
  std::vector<CdxEntry>& entries = m_leaves[index].entries;
  std::size_t first = sizes[0];
  for (std::size_t piece = 1; piece < sizes.size(); ++piece) {
    const auto from = entries.begin() + static_cast<std::ptrdiff_t>(first);
    added[piece - 1].entries.assign(std::make_move_iterator(from), std::make_move_iterator(from + sizes[piece]));
    MarkStale(added[piece - 1]);
    first += sizes[piece];
  }
  entries.resize(sizes[0]);
  MarkStale(m_leaves[index]);
  ChildrenChanged(0, index, static_cast<int>(added.size()));
  m_leaves.insert(m_leaves.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::make_move_iterator(added.begin()),
                  std::make_move_iterator(added.end()));
  m_startsValid = m_fencesValid = false;
  // The new leaves and the right neighbour, whose left link changes.
  ShiftLeaves(index, static_cast<std::ptrdiff_t>(added.size()));
  NoteLeaves(index, index + added.size() + 1);
}

// ---- saving ---------------------------------------------------------------------------

// How a leaf's entries go into pages: one page when they fit; else the last
// leaf fills its pages in turn (appends come there, so pages stay full),
// and any other leaf is split evenly so that insertions have room.
std::vector<std::size_t> TagEntries::LeafPieces(std::size_t index, std::size_t keyLength, bool character) const {
  const std::vector<CdxEntry>& entries = m_leaves[index].entries;
  PageBytes scratch;
  std::vector<std::size_t> greedy;
  for (std::size_t first = 0; first < entries.size() || greedy.empty();) {
    std::size_t fit = CdxWriteLeaf(entries.data() + first, entries.size() - first, keyLength, character, scratch.data());
    if (fit == 0 && first < entries.size()) fit = 1;  // a whole key always fits a page
    greedy.push_back(fit);
    first += fit;
    if (fit == 0) break;
  }
  if (greedy.size() <= 1 || index + 1 == m_leaves.size()) return greedy;
  const std::size_t pieces = greedy.size();
  std::vector<std::size_t> even(pieces, entries.size() / pieces);
  for (std::size_t i = 0; i < entries.size() % pieces; ++i) ++even[i];
  std::size_t first = 0;
  for (std::size_t size : even) {
    if (CdxWriteLeaf(entries.data() + first, size, keyLength, character, scratch.data()) < size) return greedy;
    first += size;
  }
  return even;
}

void TagEntries::RestructureInterior(std::size_t level, std::size_t capacity, CdxPageStore& store) {
  std::vector<Node>& nodes = m_interior[level];
  // A child whose highest key changed makes its parent's page stale. Of the
  // leaves, only the noted ones can have changed.
  std::size_t child = 0;
  for (Node& node : nodes) {
    const std::size_t first = child;
    child += node.count;
    if (level == 0 && (!m_leavesNoted || child <= m_firstNoted || first > m_lastNoted)) continue;
    for (std::size_t c = first; c < child; ++c) {
      const Node& below = level == 0 ? static_cast<const Node&>(m_leaves[c]) : m_interior[level - 1][c];
      if (below.dirty && below.keyChanged) {
        node.dirty = true;
        if (c + 1 == child) node.keyChanged = true;
      }
    }
  }
  for (std::size_t i = 0; i < nodes.size();) {
    if (nodes[i].count == 0) {
      if (nodes[i].page != 0) store.Release(nodes[i].page);
      ChildrenChanged(level + 1, i, -1);
      nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (nodes[i].count <= capacity) {
      ++i;
      continue;
    }
    const std::size_t pieces = (nodes[i].count + capacity - 1) / capacity;
    std::vector<Node> added(pieces - 1);
    const std::uint32_t total = nodes[i].count;
    for (std::size_t piece = 0; piece < pieces; ++piece) {
      const auto size = static_cast<std::uint32_t>(total / pieces + (piece < total % pieces ? 1 : 0));
      Node& node = piece == 0 ? nodes[i] : added[piece - 1];
      node.count = size;
      if (piece != 0) node.page = store.Allocate();
      MarkStale(node);
    }
    ChildrenChanged(level + 1, i, static_cast<int>(pieces - 1));
    nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(i) + 1, added.begin(), added.end());
    i += pieces;
  }
}

void TagEntries::FlushPages(CdxPageStore& store, std::size_t keyLength, bool character) {
  for (std::uint32_t page : m_released) store.Release(page);
  m_released.clear();
  for (std::size_t i = m_firstNoted; m_leavesNoted && i <= m_lastNoted; ++i) {
    if (!m_leaves[i].dirty) continue;
    const std::vector<std::size_t> pieces = LeafPieces(i, keyLength, character);
    if (pieces.size() > 1) SplitLeaf(i, pieces);
  }
  for (std::size_t i = m_firstNoted; m_leavesNoted && i <= m_lastNoted; ++i) {
    if (m_leaves[i].page == 0) m_leaves[i].page = store.Allocate();
  }
  const std::size_t capacity = CdxInteriorCapacity(keyLength);
  for (std::size_t level = 0; level < m_interior.size(); ++level) RestructureInterior(level, capacity, store);
  // A top level of several nodes gets a root above it, until one node holds all.
  for (;;) {
    const std::size_t top = m_interior.empty() ? m_leaves.size() : m_interior.back().size();
    if (top <= 1) break;
    Node root;
    root.count = static_cast<std::uint32_t>(top);
    root.page = store.Allocate();
    MarkStale(root);
    m_interior.push_back({root});
    RestructureInterior(m_interior.size() - 1, capacity, store);
  }
  // A root with one child gives way to that child.
  while (!m_interior.empty() && m_interior.back().size() == 1 && m_interior.back()[0].count == 1) {
    store.Release(m_interior.back()[0].page);
    m_interior.pop_back();
  }
  WritePages(store, keyLength, character);
  m_pagesChanged = false;
  m_leavesNoted = false;
}

void TagEntries::WritePages(CdxPageStore& store, std::size_t keyLength, bool character) {
  const std::size_t levels = m_interior.size() + 1;
  auto nodeAt = [this](std::size_t level, std::size_t i) -> Node& {
    return level == 0 ? static_cast<Node&>(m_leaves[i]) : m_interior[level - 1][i];
  };
  auto sizeOf = [this](std::size_t level) { return level == 0 ? m_leaves.size() : m_interior[level - 1].size(); };
  // Neighbours and the root bit as they are now; a page showing others is stale.
  for (std::size_t level = 0; level < levels; ++level) {
    const std::size_t count = sizeOf(level);
    std::size_t first = 0, end = count;
    if (level == 0) {
      // A root leaf that gets a parent is noted by the split that made it one.
      first = m_leavesNoted ? m_firstNoted : 0;
      end = m_leavesNoted ? m_lastNoted + 1 : 0;
    }
    for (std::size_t i = first; i < end; ++i) {
      Node& node = nodeAt(level, i);
      const std::uint32_t left = i == 0 ? kCdxNoPage : nodeAt(level, i - 1).page;
      const std::uint32_t right = i + 1 == count ? kCdxNoPage : nodeAt(level, i + 1).page;
      const bool root = level + 1 == levels && count == 1;
      if (node.left != left || node.right != right || node.root != root) node.dirty = true;
      node.left = left;
      node.right = right;
      node.root = root;
    }
  }
  PageBytes page;
  for (std::size_t i = m_firstNoted; m_leavesNoted && i <= m_lastNoted; ++i) {
    Leaf& leaf = m_leaves[i];
    if (!leaf.dirty) continue;
    CdxWriteLeaf(leaf.entries.data(), leaf.entries.size(), keyLength, character, page.data());
    CdxSetLinks(page.data(), leaf.root, leaf.left, leaf.right);
    store.Write(leaf.page, page.data());
    leaf.dirty = leaf.keyChanged = false;
  }
  // Each node's highest entry is the last one of the last leaf under it
  // (for the nodes just above the leaves, the child itself).
  std::vector<std::size_t> lastLeaf;
  std::vector<const CdxEntry*> lastEntries;
  std::vector<std::uint32_t> children;
  for (std::size_t level = 1; level < levels; ++level) {
    std::vector<Node>& nodes = m_interior[level - 1];
    std::vector<std::size_t> above(nodes.size());
    std::size_t child = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      Node& node = nodes[i];
      const std::size_t first = child;
      child += node.count;
      above[i] = level == 1 ? child - 1 : lastLeaf[child - 1];
      if (!node.dirty) continue;
      lastEntries.clear();
      children.clear();
      for (std::size_t c = first; c < child; ++c) {
        lastEntries.push_back(&m_leaves[level == 1 ? c : lastLeaf[c]].entries.back());
        children.push_back(nodeAt(level - 1, c).page);
      }
      CdxWriteInterior(lastEntries.data(), children.data(), children.size(), keyLength, page.data());
      CdxSetLinks(page.data(), node.root, node.left, node.right);
      store.Write(node.page, page.data());
      node.dirty = node.keyChanged = false;
    }
    lastLeaf = std::move(above);
  }
  const std::uint32_t root = nodeAt(levels - 1, 0).page;
  if (root != m_rootPage) store.SetRoot(m_header, root);
  m_rootPage = root;
}

// ---- following other writers ---------------------------------------------------------

namespace {

// A node of the tree as read again: kept from memory (an old leaf or old
// interior node) or read from its page.
struct ReadNode {
  std::uint32_t page = 0;
  bool leaf = false;
  std::size_t oldLeaf = SIZE_MAX;
  std::vector<std::uint32_t> children;
  std::vector<CdxEntry> entries;
};

}  // namespace

bool TagEntries::RefreshPages(const std::vector<std::uint32_t>& changed, const PageReader& read,
                              std::size_t keyLength, std::size_t maxPages) {
  auto isChanged = [&changed](std::uint32_t page) { return std::binary_search(changed.begin(), changed.end(), page); };
  PageBytes bytes;
  std::uint32_t root = m_rootPage;
  if (isChanged(m_header)) {
    if (!read(m_header, bytes.data())) return false;
    root = LoadLittle<std::uint32_t>(bytes.data());
  }
  // The old interior nodes by page, with where their children begin.
  std::unordered_map<std::uint32_t, std::pair<std::size_t, std::size_t>> interior;
  std::vector<std::vector<std::size_t>> firstChild(m_interior.size());
  for (std::size_t level = 0; level < m_interior.size(); ++level) {
    std::size_t child = 0;
    for (std::size_t i = 0; i < m_interior[level].size(); ++i) {
      interior.emplace(m_interior[level][i].page, std::make_pair(level, i));
      firstChild[level].push_back(child);
      child += m_interior[level][i].count;
    }
  }
  std::vector<std::vector<ReadNode>> topDown;
  std::vector<std::uint32_t> current{root};
  std::size_t oldLeaf = 0, pages = 0;
  for (int depth = 0;; ++depth) {
    if (depth > 32 || current.empty()) return false;
    std::vector<ReadNode> nodes(current.size());
    std::vector<std::uint32_t> next;
    for (std::size_t i = 0; i < current.size(); ++i) {
      ReadNode& node = nodes[i];
      node.page = current[i];
      if (++pages > maxPages) return false;
      const auto old = isChanged(node.page) ? interior.end() : interior.find(node.page);
      if (old != interior.end()) {
        const auto [level, index] = old->second;
        const std::size_t first = firstChild[level][index];
        for (std::size_t c = first; c < first + m_interior[level][index].count; ++c) {
          node.children.push_back(level == 0 ? m_leaves[c].page : m_interior[level - 1][c].page);
        }
      } else if (!isChanged(node.page)) {
        // An unchanged leaf: the old leaves keep their order.
        while (oldLeaf < m_leaves.size() && m_leaves[oldLeaf].page != node.page) ++oldLeaf;
        if (oldLeaf == m_leaves.size()) return false;
        node.leaf = true;
        node.oldLeaf = oldLeaf++;
      } else {
        if (!read(node.page, bytes.data())) return false;
        node.leaf = (LoadLittle<std::uint16_t>(bytes.data()) & kCdxAttributeLeaf) != 0;
        if (node.leaf ? !CdxReadLeaf(bytes.data(), keyLength, node.entries)
                      : !CdxReadInterior(bytes.data(), keyLength, node.children)) {
          return false;
        }
      }
      if (node.leaf != nodes[0].leaf) return false;
      next.insert(next.end(), node.children.begin(), node.children.end());
    }
    const bool leaves = nodes[0].leaf;
    topDown.push_back(std::move(nodes));
    if (leaves) break;
    current = std::move(next);
  }
  // The entries must ascend across the whole tag, as a full read checks.
  std::vector<ReadNode>& leaves = topDown.back();
  const CdxEntry* previous = nullptr;
  for (const ReadNode& node : leaves) {
    const std::vector<CdxEntry>& entries = node.oldLeaf != SIZE_MAX ? m_leaves[node.oldLeaf].entries : node.entries;
    if (entries.empty() && leaves.size() > 1) return false;
    for (const CdxEntry& entry : entries) {
      if (previous && !EntryBefore(*previous, entry)) return false;
      previous = &entry;
    }
  }
  std::vector<Leaf> newLeaves(leaves.size());
  m_size = 0;
  for (std::size_t i = 0; i < leaves.size(); ++i) {
    newLeaves[i].page = leaves[i].page;
    newLeaves[i].entries =
        leaves[i].oldLeaf != SIZE_MAX ? std::move(m_leaves[leaves[i].oldLeaf].entries) : std::move(leaves[i].entries);
    m_size += newLeaves[i].entries.size();
  }
  std::vector<std::vector<Node>> newInterior;
  for (std::size_t level = topDown.size() - 1; level-- > 0;) {
    std::vector<Node> nodes(topDown[level].size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      nodes[i].page = topDown[level][i].page;
      nodes[i].count = static_cast<std::uint32_t>(topDown[level][i].children.size());
    }
    newInterior.push_back(std::move(nodes));
  }
  m_leaves = std::move(newLeaves);
  m_interior = std::move(newInterior);
  // Neighbours and the root as the writer left them.
  auto link = [](Node& node, const Node* left, const Node* right, bool root) {
    node.left = left ? left->page : kCdxNoPage;
    node.right = right ? right->page : kCdxNoPage;
    node.root = root;
  };
  for (std::size_t i = 0; i < m_leaves.size(); ++i) {
    link(m_leaves[i], i ? &m_leaves[i - 1] : nullptr, i + 1 < m_leaves.size() ? &m_leaves[i + 1] : nullptr,
         m_interior.empty());
  }
  for (std::size_t level = 0; level < m_interior.size(); ++level) {
    auto& nodes = m_interior[level];
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      link(nodes[i], i ? &nodes[i - 1] : nullptr, i + 1 < nodes.size() ? &nodes[i + 1] : nullptr,
           level + 1 == m_interior.size());
    }
  }
  m_rootPage = root;
  m_startsValid = m_fencesValid = false;
  m_leavesNoted = false;
  m_pagesChanged = false;
  m_released.clear();
  return true;
}

void TagEntries::CollectPages(std::vector<std::uint32_t>& pages) const {
  pages.push_back(m_header);
  pages.push_back(m_header + static_cast<std::uint32_t>(kCdxPageSize));
  for (const Leaf& leaf : m_leaves) pages.push_back(leaf.page);
  // Pages of leaves emptied since the last save still hold them in the file.
  pages.insert(pages.end(), m_released.begin(), m_released.end());
  for (const auto& level : m_interior) {
    for (const Node& node : level) pages.push_back(node.page);
  }
}

}  // namespace tableengine

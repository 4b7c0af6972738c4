#pragma once
// The entries of one tag in key order, held as the leaves of its tree in
// the ".cdx" file: each leaf in memory is one leaf page, with the interior
// nodes above it counted level by level. A change touches one leaf (and
// notes which nodes it made stale), so that a save writes only the pages on
// the way from that leaf to the root, and an insertion moves only the
// entries of one leaf.
//
// Positions are the entries' places in the whole tag, 0 to size() - 1.
#include "tableengine/CdxFile.h"
#include "tableengine/CdxPage.h"
#include "tableengine/CdxPageStore.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

namespace tableengine {

class TagEntries {
public:
  class const_iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = CdxEntry;
    using difference_type = std::ptrdiff_t;
    using pointer = const CdxEntry*;
    using reference = const CdxEntry&;
    const_iterator() = default;
    const_iterator(const TagEntries* owner, std::size_t leaf, std::size_t slot);
    reference operator*() const;
    pointer operator->() const { return &**this; }
    const_iterator& operator++();
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return m_leaf == other.m_leaf && m_slot == other.m_slot; }

  private:
    void SkipEmpty();
    const TagEntries* m_owner = nullptr;
    std::size_t m_leaf = 0;
    std::size_t m_slot = 0;
  };

  TagEntries();

  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  const CdxEntry& operator[](std::size_t at) const;
  const_iterator begin() const { return const_iterator(this, 0, 0); }
  const_iterator end() const { return const_iterator(this, m_leaves.size(), 0); }
  std::vector<CdxEntry> ToVector() const;

  // Every entry anew, sorted; where they lie in the file is not known, so
  // the next save writes the whole file.
  void Assign(std::vector<CdxEntry> sorted);
  // Every entry anew, as the tree of a file holds them. A layout that does
  // not match the entries is taken as unknown.
  void Assign(std::vector<CdxEntry> sorted, const CdxTagLayout& layout);
  // The entries stay; they now lie as the layout says (after the whole file
  // was written).
  void AdoptLayout(const CdxTagLayout& layout) { Assign(ToVector(), layout); }

  // The first position not before the probe.
  std::size_t LowerBound(const CdxEntry& probe) const;
  void Insert(std::size_t at, CdxEntry entry);
  void Erase(std::size_t at);

  // Whether changes can be saved page by page, and whether there are any.
  bool PagesKnown() const { return m_pagesKnown; }
  bool PagesChanged() const { return m_pagesChanged; }
  // Splits overfull nodes, drops empty ones, and writes every page that
  // changed. Needs PagesKnown().
  void FlushPages(CdxPageStore& store, std::size_t keyLength, bool character);

  // Reads one page of the file; false when it cannot.
  using PageReader = std::function<bool(std::uint32_t page, std::uint8_t* bytes)>;
  // Follows another writer's changes: the pages in `changed` (sorted) are
  // read again, every other page is taken to be as it was, so only changed
  // pages are read. False (the entries unchanged) when the tree read does
  // not hold together; the caller then reads the whole file.
  bool RefreshPages(const std::vector<std::uint32_t>& changed, const PageReader& read, std::size_t keyLength,
                    std::size_t maxPages);
  // Every page of the tree as the file holds it, for checking another
  // writer's free pages.
  void CollectPages(std::vector<std::uint32_t>& pages) const;

private:
  struct Node {
    std::uint32_t page = 0;  // 0: not given a page yet
    std::uint32_t count = 0;  // children (interior nodes only)
    std::uint32_t left = kCdxNoPage;
    std::uint32_t right = kCdxNoPage;
    bool root = false;
    bool dirty = false;       // the page must be written
    bool keyChanged = false;  // its highest entry changed: the parent must be written
  };
  struct Leaf : Node {
    std::vector<CdxEntry> entries;
  };

  void EnsureStarts() const;
  void EnsureFences() const;
  void UpdateFence(std::size_t leaf);
  std::size_t LeafAt(std::size_t at) const;
  // The interior node (at interior level `level`, 0 being just above the
  // leaves) whose children include child `child`.
  std::size_t ParentOf(std::size_t level, std::size_t child) const;
  void ChildrenChanged(std::size_t level, std::size_t child, int delta);
  void SplitLeaf(std::size_t leaf, const std::vector<std::size_t>& sizes);
  void MarkStale(Node& node) { node.dirty = node.keyChanged = true; }
  // The leaves between first and last (inclusive) may hold changes.
  void NoteLeaves(std::size_t first, std::size_t last);
  // Leaves after `at` moved by delta places.
  void ShiftLeaves(std::size_t at, std::ptrdiff_t delta);
  std::vector<std::size_t> LeafPieces(std::size_t leaf, std::size_t keyLength, bool character) const;
  void RestructureInterior(std::size_t level, std::size_t capacity, CdxPageStore& store);
  void WritePages(CdxPageStore& store, std::size_t keyLength, bool character);

  std::vector<Leaf> m_leaves;                // never empty
  std::vector<std::vector<Node>> m_interior;  // level 0 just above the leaves; the last holds the root
  std::size_t m_size = 0;
  mutable std::vector<std::size_t> m_starts;  // position of each leaf's first entry
  mutable bool m_startsValid = false;
  mutable std::size_t m_lastLeaf = 0;
  mutable std::vector<std::uint64_t> m_fences;  // the first bytes of each leaf's last key
  mutable bool m_fencesValid = false;
  bool m_pagesKnown = false;
  bool m_pagesChanged = false;
  std::uint32_t m_header = 0;
  std::uint32_t m_rootPage = 0;
  std::vector<std::uint32_t> m_released;  // pages of nodes removed since the last save
  // Every leaf with unsaved changes (or stale neighbours) lies in this
  // range, so that a save looks at those leaves only, however many there are.
  bool m_leavesNoted = false;
  std::size_t m_firstNoted = 0;
  std::size_t m_lastNoted = 0;
};

}  // namespace tableengine

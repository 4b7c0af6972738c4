#pragma once
// The production index of an open table: its ".cdx" file and the tags read
// from it, kept in memory.
//
// The tags are read under a shared lock of the index file and kept only
// while the file's change token is unchanged: Refresh() compares the token
// at each positioning step and, when another context or process changed
// it, reads again only the pages its change log names (the whole file when
// the log no longer reaches back far enough). Save() writes back only the pages that changed (a
// new index, a rebuild or a file whose trees cannot be updated in place is
// written whole), under an exclusive lock of the index file; callers hold
// the table's append lock, so one writer at a time changes the index.
#include "tableengine/FieldInfo.h"
#include "tableengine/Tag4.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tableengine {

struct DbfHeader;

class Index4 {
public:
  Index4() = default;
  ~Index4();
  Index4(const Index4&) = delete;
  Index4& operator=(const Index4&) = delete;

  // Opens an existing index. r4noOpen when the file cannot be opened,
  // e4index when it is damaged, e4expression when a tag's expressions do
  // not suit the table.
  int Open(const std::string& path, const DbfHeader& header, bool readOnly);
  // Makes the tags of a definition list, empty, replacing any index at
  // path; the caller fills them and saves. e4parm for two tags of one name.
  int Create(const std::string& path, const DbfHeader& header, const Tag4InfoList& tags);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }
  const std::string& Path() const { return m_path; }
  int Descriptor() const { return m_fd; }

  // Opens the file at the same path again after it was replaced by the
  // bytes of the last Encode(), keeping the tags as they are.
  int Reattach();
  // Reads the file again when its token changed since it was read. Changes
  // not yet saved are kept.
  int Refresh(const DbfHeader& header);
  // Forgets every change not saved and reads the file again, for a change
  // that failed after the tags in memory were altered.
  int Reload(const DbfHeader& header);
  // Writes every tag with a new token. r4success or e4write.
  int Save();
  // The bytes Save() would write, for a file written aside.
  std::vector<std::uint8_t> Encode();
  // The whole file is to be written (the tags were built anew).
  void MarkChanged() { m_dirty = true; }
  // Changes not saved yet: the whole file or some pages.
  bool Changed() const;

  const std::vector<std::unique_ptr<Tag4>>& Tags() const { return m_tags; }
  Tag4* Find(const std::string& name) const;
  Tag4InfoList Definitions() const;

private:
  int Load(const DbfHeader& header);
  int SaveWhole();
  int SavePages();
  bool FollowPages();
  void ReadFreeChain();

  std::string m_path;
  int m_fd = -1;
  bool m_readOnly = false;
  bool m_dirty = false;
  std::uint64_t m_token = 0;
  std::vector<std::unique_ptr<Tag4>> m_tags;
  std::vector<std::uint32_t> m_freePages;  // the free chain, its first page last
  bool m_freeChainUnread = false;          // another writer changed it since
  std::uint64_t m_fileEnd = 0;             // where a new page goes when none is free
  std::uint64_t m_generation = 0;          // see the change log in CdxFile.h
  std::uint64_t m_logPosition = 0;
  std::array<std::uint32_t, kCdxLogSlots> m_log{};
};

// Makes the tags of a list for a table; e4parm for a repeated name.
int MakeTags(const DbfHeader& header, const Tag4InfoList& infos, std::vector<std::unique_ptr<Tag4>>& tags);

}  // namespace tableengine

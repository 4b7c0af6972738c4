#pragma once
// A "descript.ion" file: one line per file name with its description, kept
// here as a table sorted by name, case-insensitively, in descending order.
//
// Names and descriptions are narrow strings of the ANSI code page; callers
// convert from and to wide text themselves. The file is written back (when
// something was set) on destruction: to a temporary file in the same folder
// that is then renamed over the old one, so a failed write loses nothing.
//
// Linux has no hidden attribute; the make-hidden flag is kept for callers
// but the file's name (and so its visibility) is never changed.
#include "common/containers/STable.h"
#include "platform/WinTypes.h"

#include <string>

class DescriptionFile;

struct DescriptionFilePair {
  char* name;         // new[], owned
  char* description;  // new[], owned, may be null
};

class DescriptionFile : public STable<DescriptionFilePair> {
 public:
  using Pair = DescriptionFilePair;

  // Lines longer than this are read in pieces, each taken as a line.
  static constexpr int kMaxLineChars = 131071;

  DescriptionFile(const wchar_t* path, BOOL makeHidden, BOOL oemDescriptions, BOOL read);
  ~DescriptionFile() override;
  DescriptionFile(const DescriptionFile&) = delete;
  DescriptionFile& operator=(const DescriptionFile&) = delete;

  // The description stored for name (case-insensitive), owned by the table;
  // null when there is none.
  const char* GetDescription(const char* name) const;

  // Replaces or adds the entry for name; with the OEM switch the description
  // is stored in the OEM code page.
  void SetDescription(const char* name, const char* description);

  BOOL IsLoaded() const { return m_loaded; }
  BOOL IsChanged() const { return m_changed; }

  // Writes the table to the file now (what the destructor does after a
  // change). False when the file could not be written; the old file then
  // stays as it was.
  bool Write() const;

  // -1 when a's name sorts after b's (case-insensitive), 1 when before, 0
  // when equal: descending order.
  static int ComparePairs(Pair* const& a, Pair* const& b);

 private:
  void Read();
  static void ReleasePair(Pair* pair);

  BOOL m_changed = FALSE;
  BOOL m_makeHidden;
  BOOL m_oemDescriptions;
  BOOL m_loaded = TRUE;
  std::wstring m_path;
};

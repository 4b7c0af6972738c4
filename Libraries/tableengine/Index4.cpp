#include "tableengine/Index4.h"

#include "tableengine/ByteOrder.h"
#include "tableengine/CdxPageWrites.h"
#include "tableengine/ChangeToken.h"
#include "tableengine/DbfHeader.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/FileIo.h"
#include "tableengine/FileLocks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace tableengine {
namespace {

// The index file's own lock byte, far beyond any page.
constexpr off_t kIndexLock = kLockBase;

// Holds a lock of the index file for one read or write.
class IndexLock {
public:
  IndexLock(int fd, bool exclusive) : m_fd(fd) { m_taken = WaitLock(fd, exclusive, kIndexLock, 1) == LockResult::Taken; }
  ~IndexLock() {
    if (m_taken) ReleaseLock(m_fd, kIndexLock, 1);
  }
  IndexLock(const IndexLock&) = delete;
  IndexLock& operator=(const IndexLock&) = delete;
  bool Taken() const { return m_taken; }

private:
  int m_fd;
  bool m_taken = false;
};

bool SameDefinition(const Tag4Info& a, const Tag4Info& b) {
  return a.name == b.name && a.expression == b.expression && a.filter == b.filter && (a.unique != 0) == (b.unique != 0) &&
         (a.descending != 0) == (b.descending != 0);
}

}  // namespace

int MakeTags(const DbfHeader& header, const Tag4InfoList& infos, std::vector<std::unique_ptr<Tag4>>& tags) {
  tags.clear();
  for (const Tag4Info& info : infos) {
    std::unique_ptr<Tag4> tag;
    if (int rc = Tag4::Make(header, info, tag); rc != r4success) return rc;
    for (const auto& other : tags) {
      if (other->Name() == tag->Name()) return e4parm;
    }
    tags.push_back(std::move(tag));
  }
  return r4success;
}

Index4::~Index4() {
  Close();
}

void Index4::Close() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
  m_tags.clear();
  m_dirty = false;
}

int Index4::Open(const std::string& path, const DbfHeader& header, bool readOnly) {
  Close();
  m_path = path;
  m_readOnly = readOnly;
  m_fd = open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (m_fd < 0) return r4noOpen;
  const int rc = Load(header);
  if (rc != r4success) Close();
  return rc;
}

int Index4::Reattach() {
  if (m_fd >= 0) close(m_fd);
  m_fd = open(m_path.c_str(), (m_readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  m_dirty = false;
  if (m_fd >= 0) return r4success;
  m_tags.clear();
  return r4noOpen;
}

int Index4::Create(const std::string& path, const DbfHeader& header, const Tag4InfoList& tags) {
  Close();
  m_path = path;
  m_readOnly = false;
  if (int rc = MakeTags(header, tags, m_tags); rc != r4success) {
    m_tags.clear();
    return rc;
  }
  m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (m_fd < 0) {
    m_tags.clear();
    return e4create;
  }
  m_dirty = true;
  return r4success;
}

int Index4::Load(const DbfHeader& header) {
  IndexLock lock(m_fd, false);
  if (!lock.Taken()) return e4lock;
  const std::uint64_t size = FileSize(m_fd);
  // Compact indexes address at most 4 GB.
  if (size < 1024 || size > 0xFFFFFFFFull) return e4index;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!ReadAll(m_fd, bytes.data(), bytes.size(), 0)) return e4read;
  CdxImage image;
  if (DecodeCdx(bytes.data(), bytes.size(), image) != r4success) return e4index;
  std::vector<std::unique_ptr<Tag4>> tags;
  for (std::size_t index = 0; index < image.tags.size(); ++index) {
    CdxTagImage& tagImage = image.tags[index];
    Tag4Info info;
    info.name = tagImage.name;
    info.expression = tagImage.expression;
    info.filter = tagImage.filter;
    info.unique = tagImage.unique ? 20 : 0;
    info.descending = tagImage.descending ? 1 : 0;
    std::unique_ptr<Tag4> tag;
    // The tag objects stay the same while their definitions do, so that
    // callers holding one keep a valid tag across another's changes.
    const std::size_t at = tags.size();
    if (at < m_tags.size() && SameDefinition(m_tags[at]->Info(), info)) {
      tag = std::move(m_tags[at]);
    } else if (Tag4::Make(header, info, tag) != r4success) {
      return e4expression;
    }
    if (tag->KeyLength() != tagImage.keyLength) return e4index;
    tag->Entries().Assign(std::move(tagImage.entries), image.layouts[index]);
    tags.push_back(std::move(tag));
  }
  m_tags = std::move(tags);
  m_token = image.changeToken;
  m_generation = image.generation;
  m_logPosition = image.logPosition;
  for (std::size_t slot = 0; slot < kCdxLogSlots; ++slot) {
    m_log[slot] = LoadLittle<std::uint32_t>(&bytes[kCdxLogOffset + 4 * slot]);
  }
  // The free chain is kept top first: the last page freed is given out first.
  m_freePages.assign(image.freePages.rbegin(), image.freePages.rend());
  m_freeChainUnread = false;
  m_fileEnd = (size + kCdxPageSize - 1) / kCdxPageSize * kCdxPageSize;
  m_dirty = false;
  return r4success;
}

int Index4::Refresh(const DbfHeader& header) {
  if (m_fd < 0 || Changed()) return r4success;
  std::uint8_t token[8];
  if (!ReadAll(m_fd, token, sizeof token, kCdxTokenOffset)) {
    Close();
    return e4index;
  }
  if (LoadLittle<std::uint64_t>(token) == m_token) return r4success;
  {
    IndexLock lock(m_fd, false);
    if (!lock.Taken()) return e4lock;
    if (FollowPages()) return r4success;
  }
  // A file that no longer reads leaves no tags behind to walk.
  const int rc = Load(header);
  if (rc != r4success) Close();
  return rc;
}

int Index4::Reload(const DbfHeader& header) {
  if (m_fd < 0) return r4success;
  const int rc = Load(header);
  if (rc != r4success) Close();
  return rc;
}

// Another writer saved pages one by one since the tags were read: when the
// change log still names every page it wrote, only those are read again.
// False when the whole file must be read.
bool Index4::FollowPages() {
  std::uint8_t header[kCdxPageSize];
  const std::uint64_t size = FileSize(m_fd);
  if (size < 1024 || size > 0xFFFFFFFFull || !ReadAll(m_fd, header, sizeof header, 0)) return false;
  const std::uint64_t generation = LoadLittle<std::uint64_t>(header + kCdxGenerationOffset);
  const std::uint64_t position = LoadLittle<std::uint64_t>(header + kCdxLogPositionOffset);
  if (generation != m_generation || position < m_logPosition || position - m_logPosition > kCdxLogSlots) return false;
  std::array<std::uint32_t, kCdxLogSlots> log;
  for (std::size_t slot = 0; slot < kCdxLogSlots; ++slot) {
    log[slot] = LoadLittle<std::uint32_t>(header + kCdxLogOffset + 4 * slot);
  }
  std::vector<std::uint32_t> changed;
  for (std::uint64_t at = m_logPosition; at < position; ++at) changed.push_back(log[at % kCdxLogSlots]);
  std::sort(changed.begin(), changed.end());
  const int fd = m_fd;
  auto read = [fd, size](std::uint32_t page, std::uint8_t* bytes) {
    return page % kCdxPageSize == 0 && page + kCdxPageSize <= size && ReadAll(fd, bytes, kCdxPageSize, page);
  };
  for (const auto& tag : m_tags) {
    if (!tag->Entries().PagesKnown() ||
        !tag->Entries().RefreshPages(changed, read, tag->KeyLength(), static_cast<std::size_t>(size / kCdxPageSize))) {
      return false;
    }
  }
  // The free chain is read when this context saves pages, not at every
  // step that follows another writer.
  m_freePages.clear();
  m_freeChainUnread = true;
  m_token = LoadLittle<std::uint64_t>(header + kCdxTokenOffset);
  m_logPosition = position;
  m_log = log;
  m_fileEnd = (size + kCdxPageSize - 1) / kCdxPageSize * kCdxPageSize;
  return true;
}

// The free chain another writer left, never into a live page; an empty
// chain when it does not hold together.
void Index4::ReadFreeChain() {
  m_freeChainUnread = false;
  m_freePages.clear();
  std::uint8_t head[4];
  const std::uint64_t size = FileSize(m_fd);
  if (!ReadAll(m_fd, head, sizeof head, 4)) return;
  std::vector<std::uint32_t> live;
  for (const auto& tag : m_tags) tag->Entries().CollectPages(live);
  std::sort(live.begin(), live.end());
  std::vector<std::uint32_t> chain;
  for (std::uint32_t page = LoadLittle<std::uint32_t>(head); page != kCdxNoPage;) {
    std::uint8_t next[4];
    if (page < 1024 || page % kCdxPageSize != 0 || page + kCdxPageSize > size || chain.size() > size / kCdxPageSize ||
        std::binary_search(live.begin(), live.end(), page) || !ReadAll(m_fd, next, sizeof next, page + 4)) {
      return;
    }
    chain.push_back(page);
    page = LoadLittle<std::uint32_t>(next);
  }
  m_freePages.assign(chain.rbegin(), chain.rend());
}

bool Index4::Changed() const {
  if (m_dirty) return true;
  for (const auto& tag : m_tags) {
    if (tag->Entries().PagesChanged()) return true;
  }
  return false;
}

// The tags now lie as in the bytes returned; until those are the file
// (Reattach), the next save writes the whole file.
std::vector<std::uint8_t> Index4::Encode() {
  CdxImage image;
  image.changeToken = NewChangeToken();
  for (const auto& tag : m_tags) image.tags.push_back(tag->Image());
  m_token = image.changeToken;
  std::vector<CdxTagLayout> layouts;
  std::vector<std::uint8_t> bytes = EncodeCdx(image, &layouts);
  for (std::size_t i = 0; i < m_tags.size(); ++i) m_tags[i]->Entries().AdoptLayout(layouts[i]);
  m_freePages.clear();
  m_freeChainUnread = false;
  m_fileEnd = bytes.size();
  m_generation = image.changeToken;
  m_logPosition = 0;
  m_log.fill(0);
  m_dirty = true;
  return bytes;
}

int Index4::Save() {
  if (m_fd < 0) return r4success;
  if (m_readOnly) return e4readOnly;
  bool whole = m_dirty;
  for (const auto& tag : m_tags) {
    if (tag->Entries().PagesChanged() && !tag->Entries().PagesKnown()) whole = true;
  }
  const int rc = whole ? SaveWhole() : SavePages();
  // A save that failed part-way leaves pages that no longer match the
  // tags: the next one writes the whole file.
  m_dirty = rc != r4success;
  return rc;
}

int Index4::SaveWhole() {
  const std::vector<std::uint8_t> bytes = Encode();
  IndexLock lock(m_fd, true);
  if (!lock.Taken()) return e4lock;
  if (!WriteAll(m_fd, bytes.data(), bytes.size(), 0) || !SetFileSize(m_fd, bytes.size())) return e4write;
  return r4success;
}

// Only the pages that changed, then the tag roots, then the directory
// header with the free chain and a new token, all under the exclusive lock
// so that a reader sees the file before or after, never between.
int Index4::SavePages() {
  if (m_freeChainUnread) ReadFreeChain();
  CdxPageWrites writes(m_freePages, m_fileEnd);
  for (const auto& tag : m_tags) {
    if (tag->Entries().PagesChanged()) tag->Entries().FlushPages(writes, tag->KeyLength(), tag->CharacterKeys());
  }
  m_token = NewChangeToken();
  for (std::uint32_t page : writes.Written()) m_log[m_logPosition++ % kCdxLogSlots] = page;
  std::vector<std::uint8_t> fromToken(kCdxLogOffset + 4 * kCdxLogSlots - kCdxTokenOffset);
  StoreLittle<std::uint64_t>(&fromToken[0], m_token);
  StoreLittle<std::uint64_t>(&fromToken[kCdxLogPositionOffset - kCdxTokenOffset], m_logPosition);
  StoreLittle<std::uint64_t>(&fromToken[kCdxGenerationOffset - kCdxTokenOffset], m_generation);
  for (std::size_t slot = 0; slot < kCdxLogSlots; ++slot) {
    StoreLittle<std::uint32_t>(&fromToken[kCdxLogOffset - kCdxTokenOffset + 4 * slot], m_log[slot]);
  }
  IndexLock lock(m_fd, true);
  if (!lock.Taken()) return e4lock;
  const std::uint32_t freeHead = m_freePages.empty() ? kCdxNoPage : m_freePages.back();
  if (!writes.Apply(m_fd, freeHead, fromToken)) return e4write;
  return r4success;
}

Tag4* Index4::Find(const std::string& name) const {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::size_t first = upper.find_first_not_of(' ');
  const std::size_t last = upper.find_last_not_of(' ');
  upper = first == std::string::npos ? std::string() : upper.substr(first, last - first + 1);
  for (const auto& tag : m_tags) {
    if (tag->Name() == upper) return tag.get();
  }
  return nullptr;
}

Tag4InfoList Index4::Definitions() const {
  Tag4InfoList list;
  for (const auto& tag : m_tags) list.push_back(tag->Info());
  return list;
}

}  // namespace tableengine

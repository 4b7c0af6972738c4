#include "common/files/DescriptionFile.h"

#include "common/text/TextConversion.h"
#include "platform/CodePages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

// The C library's case-insensitive comparison in the C locale: ASCII letters
// fold, other bytes compare by value.
int CompareNoCaseAscii(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(*a);
    unsigned char cb = static_cast<unsigned char>(*b);
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca + 32);
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb + 32);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

char* Copy(const std::string& text) {
  return DupStringA(text.c_str());
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t put = write(fd, data.data() + done, data.size() - done);
    if (put < 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// Every entry is one line of the file: a line break inside a name or a
// description would end the entry early and make its rest read back as an
// entry of its own (possibly for another file), so it is written as a space.
void AppendOnOneLine(std::string& text, const char* part) {
  for (const char* c = part; *c != '\0'; ++c) text += (*c == '\r' || *c == '\n') ? ' ' : *c;
}

}  // namespace

DescriptionFile::DescriptionFile(const wchar_t* path, BOOL makeHidden, BOOL oemDescriptions,
                                 BOOL read)
    : STable<DescriptionFilePair>(32, &DescriptionFile::ReleasePair),
      m_makeHidden(makeHidden),
      m_oemDescriptions(oemDescriptions),
      m_path(path != nullptr ? path : L"") {
  SetOwnsElements(TRUE);
  SetGrowStep(64);
  if (read) Read();
}

DescriptionFile::~DescriptionFile() {
  if (m_changed) Write();
}

void DescriptionFile::ReleasePair(Pair* pair) {
  if (pair == nullptr) return;
  delete[] pair->name;
  delete[] pair->description;
  delete pair;
}

int DescriptionFile::ComparePairs(Pair* const& a, Pair* const& b) {
  int c = CompareNoCaseAscii(a->name, b->name);
  return c > 0 ? -1 : (c < 0 ? 1 : 0);
}

void DescriptionFile::Read() {
  std::FILE* file = std::fopen(WideToUtf8(m_path).c_str(), "rb");
  if (file == nullptr) {
    m_loaded = FALSE;
    return;
  }
  std::string buffer(static_cast<size_t>(kMaxLineChars) + 1, '\0');
  while (std::fgets(buffer.data(), kMaxLineChars + 1, file) != nullptr) {
    std::string line(buffer.c_str());
    size_t feed = line.find('\n');
    if (feed != std::string::npos) line.erase(feed);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string name, description;
    if (!line.empty() && line[0] == '"') {
      size_t close = line.find('"', 1);
      if (close == std::string::npos) continue;
      name = line.substr(1, close - 1);
      size_t start = close + 1;
      if (start < line.size() && line[start] == ' ') ++start;
      description = line.substr(start);
    } else {
      size_t space = line.find(' ');
      if (space == std::string::npos) continue;
      name = line.substr(0, space);
      description = line.substr(space + 1);
    }
    if (name.empty() || description.empty()) continue;
    Pair* pair = new (std::nothrow) Pair{Copy(name), Copy(description)};
    if (pair == nullptr) break;
    if (pair->name == nullptr || pair->description == nullptr) {
      ReleasePair(pair);
      break;
    }
    Add(pair);
  }
  std::fclose(file);
  if (GetCount() >= 2) Sort(&DescriptionFile::ComparePairs);
}

const char* DescriptionFile::GetDescription(const char* name) const {
  if (name == nullptr) return nullptr;
  Pair probe{const_cast<char*>(name), nullptr};
  int index = Find(&probe, &DescriptionFile::ComparePairs);
  return index < 0 ? nullptr : GetAt(index)->description;
}

void DescriptionFile::SetDescription(const char* name, const char* description) {
  if (name == nullptr) return;
  std::string stored;
  bool hasDescription = description != nullptr;
  if (hasDescription) {
    stored = description;
    if (m_oemDescriptions) {
      std::wstring wide = AnsiToWide(stored);
      int size = WideCharToMultiByte(CP_OEMCP, 0, wide.c_str(), static_cast<int>(wide.size()),
                                     nullptr, 0, nullptr, nullptr);
      std::string oem(static_cast<size_t>(size > 0 ? size : 0), '\0');
      if (size > 0) {
        WideCharToMultiByte(CP_OEMCP, 0, wide.c_str(), static_cast<int>(wide.size()), oem.data(),
                            size, nullptr, nullptr);
      }
      stored = oem;
    }
  }
  Pair* pair = new (std::nothrow) Pair{Copy(name), hasDescription ? Copy(stored) : nullptr};
  if (pair == nullptr) return;
  if (pair->name == nullptr || (hasDescription && pair->description == nullptr)) {
    ReleasePair(pair);
    return;
  }
  int existing = Find(pair, &DescriptionFile::ComparePairs);
  if (existing >= 0) DeleteAt(existing);
  AddSorted(pair, [](Pair* const& a, Pair* const& b) { return ComparePairs(a, b) < 0; });
  m_changed = TRUE;
}

bool DescriptionFile::Write() const {
  std::string text;
  for (const Pair* pair : *this) {
    std::string name;
    AppendOnOneLine(name, pair->name);
    if (name.find(' ') != std::string::npos) {
      text += '"';
      text += name;
      text += '"';
    } else {
      text += name;
    }
    text += ' ';
    if (pair->description != nullptr) AppendOnOneLine(text, pair->description);
    text += "\r\n";
  }
  const std::string path = WideToUtf8(m_path);
  std::string temporary = path + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  // The new file keeps the old one's permissions.
  struct stat old {};
  fchmod(fd, stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  bool ok = WriteAll(fd, text) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

#include "common/paths/PathHelpers.h"

#include "common/text/CaseFold.h"

#include <cstring>
#include <cwchar>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The helpers work on std::basic_string and write back through one checked copy.
template <typename Char>
bool CopyOut(const std::basic_string<Char>& text, Char* out, size_t capacity) {
  if (out == nullptr || text.size() >= capacity) return false;
  std::char_traits<Char>::copy(out, text.data(), text.size());
  out[text.size()] = Char(0);
  return true;
}

template <typename Char>
size_t NameStart(const std::basic_string<Char>& path) {
  size_t slash = path.rfind(Char('/'));
  return slash == std::basic_string<Char>::npos ? 0 : slash + 1;
}

// Position of the dot that starts the extension of the file name, or npos.
template <typename Char>
size_t ExtensionDot(const std::basic_string<Char>& path) {
  size_t dot = path.rfind(Char('.'));
  if (dot == std::basic_string<Char>::npos || dot < NameStart(path)) {
    return std::basic_string<Char>::npos;
  }
  return dot;
}

template <typename Char>
bool SetExtension(const Char* source, const Char* extension, Char* out) {
  if (source == nullptr || out == nullptr) return false;
  std::basic_string<Char> path(source);
  size_t dot = ExtensionDot(path);
  if (dot != std::basic_string<Char>::npos) path.erase(dot);
  if (extension != nullptr && extension[0] != Char(0)) {
    path += Char('.');
    path += extension;
  }
  return CopyOut(path, out, kMaxPathChars);
}

template <typename Char>
void Split(const Char* source, Char* folder, Char* name, int mode) {
  using String = std::basic_string<Char>;
  String path(source != nullptr ? source : String());
  size_t at;
  if (mode == -1) {
    size_t from = path.compare(0, 2, String(2, Char('/'))) == 0 ? 2 : 0;
    at = path.find(Char('/'), from);
  } else {
    at = path.rfind(Char('/'));
  }
  String before, after;
  if (at == String::npos) {
    (mode == -1 ? before : after) = path;
  } else {
    before = path.substr(0, at);
    after = path.substr(at + 1);
  }
  if (folder != nullptr && !CopyOut(before, folder, kMaxPathChars)) folder[0] = Char(0);
  if (name != nullptr && !CopyOut(after, name, kMaxPathChars)) name[0] = Char(0);
}

// The set starting after "[" at pattern; returns the position after "]" or
// null when there is no "]". matched tells whether c is accepted.
const wchar_t* MatchSet(const wchar_t* pattern, wchar_t c, bool& matched) {
  bool negate = false;
  if (*pattern == L'!') {
    negate = true;
    ++pattern;
  }
  const wchar_t* end = std::wcschr(pattern, L']');
  if (end == nullptr) return nullptr;
  bool inSet = false;
  for (const wchar_t* p = pattern; p < end; ++p) {
    if (*p == L'-' && p > pattern && p + 1 < end) {
      wchar_t low = p[-1];
      wchar_t high = p[1];
      if (low != L'\\' && low != L'[' && high != L']' && low <= c && c <= high) inSet = true;
    } else if (*p == c) {
      inSet = true;
    }
  }
  matched = inSet != negate;
  return end + 1;
}

// One pattern element: "*", or something that matches exactly one character.
struct PatternToken {
  enum Kind { Star, AnyChar, Literal, Set, Broken } kind;
  wchar_t literal = 0;
  const wchar_t* set = nullptr;  // after "[", for Set
};

std::vector<PatternToken> Tokenize(const wchar_t* pattern) {
  std::vector<PatternToken> tokens;
  for (const wchar_t* p = pattern; *p != L'\0';) {
    switch (*p) {
      case L'*':
        tokens.push_back({PatternToken::Star});
        ++p;
        break;
      case L'?':
        tokens.push_back({PatternToken::AnyChar});
        ++p;
        break;
      case L'[': {
        const wchar_t* body = p + 1;
        const wchar_t* close = std::wcschr(body + (*body == L'!' ? 1 : 0), L']');
        if (close == nullptr) {
          // A set without its "]" can never match.
          tokens.push_back({PatternToken::Broken});
          return tokens;
        }
        tokens.push_back({PatternToken::Set, 0, body});
        p = close + 1;
        break;
      }
      case L'\\':
        if (p[1] == L'\0') {
          tokens.push_back({PatternToken::Broken});
          return tokens;
        }
        tokens.push_back({PatternToken::Literal, p[1]});
        p += 2;
        break;
      default:
        tokens.push_back({PatternToken::Literal, *p});
        ++p;
        break;
    }
  }
  return tokens;
}

bool MatchesOne(const PatternToken& token, wchar_t c) {
  switch (token.kind) {
    case PatternToken::AnyChar:
      return true;
    case PatternToken::Literal:
      return token.literal == c;
    case PatternToken::Set: {
      bool matched = false;
      return MatchSet(token.set, c, matched) != nullptr && matched;
    }
    default:
      return false;
  }
}

// Matching with backtracking to the latest "*" only: every other element
// takes exactly one character, so this finds a match whenever one exists and
// stays linear in the number of "*" tries rather than exponential.
bool Match(const wchar_t* text, const wchar_t* pattern) {
  const std::vector<PatternToken> tokens = Tokenize(pattern);
  const size_t textLength = std::wcslen(text);
  size_t t = 0, p = 0;
  size_t starToken = SIZE_MAX, starText = 0;
  while (t < textLength) {
    if (p < tokens.size() && tokens[p].kind == PatternToken::Star) {
      starToken = p++;
      starText = t;
    } else if (p < tokens.size() && MatchesOne(tokens[p], text[t])) {
      ++p;
      ++t;
    } else if (starToken != SIZE_MAX) {
      p = starToken + 1;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (p < tokens.size() && tokens[p].kind == PatternToken::Star) ++p;
  return p == tokens.size();
}

}  // namespace

BOOL SetFileExtension(const wchar_t* source, const wchar_t* extension, wchar_t* out) {
  return SetExtension(source, extension, out) ? TRUE : FALSE;
}

BOOL SetFileExtensionA(const char* source, const char* extension, char* out) {
  return SetExtension(source, extension, out) ? TRUE : FALSE;
}

void AppendFileExtension(const wchar_t* path, const wchar_t* extension, wchar_t* out,
                         int outSize) {
  if (path == nullptr || extension == nullptr || out == nullptr || path[0] == L'\0' ||
      extension[0] == L'\0') {
    return;
  }
  size_t pathLength = std::wcslen(path);
  size_t extensionLength = std::wcslen(extension);
  if (outSize <= 0 || pathLength + extensionLength + 1 >= static_cast<size_t>(outSize)) return;
  std::wstring result(path);
  if (result.back() != L'.') result += L'.';
  result += extension[0] == L'.' ? extension + 1 : extension;
  CopyOut(result, out, static_cast<size_t>(outSize));
}

BOOL HasFileExtension(const wchar_t* path, const wchar_t* extension) {
  if (path == nullptr) return FALSE;
  std::wstring text(path);
  size_t dot = ExtensionDot(text);
  std::wstring own = dot == std::wstring::npos ? std::wstring() : text.substr(dot + 1);
  std::wstring wanted = extension == nullptr ? L"" : extension;
  if (!wanted.empty() && wanted[0] == L'.') wanted.erase(0, 1);
  if (dot == std::wstring::npos) return wanted.empty() ? TRUE : FALSE;
  if (own.size() != wanted.size()) return FALSE;
  for (size_t i = 0; i < own.size(); ++i) {
    if (FoldCase(own[i]) != FoldCase(wanted[i])) {
      return FALSE;
    }
  }
  return TRUE;
}

void SetTrailingBackslash(wchar_t* path, BOOL add) {
  if (path == nullptr || path[0] == L'\0') return;
  size_t length = std::wcslen(path);
  bool ends = path[length - 1] == kPathSeparator;
  if (add) {
    if (!ends && length + 1 < static_cast<size_t>(kMaxPathChars)) {
      path[length] = kPathSeparator;
      path[length + 1] = L'\0';
    }
  } else if (ends) {
    path[length - 1] = L'\0';
  }
}

void CombinePath(wchar_t* out, const wchar_t* folder, const wchar_t* name) {
  if (out == nullptr || folder == nullptr) return;
  std::wstring result(folder);
  if (name != nullptr && name[0] != L'\0') {
    std::wstring tail(name);
    size_t first = tail.find_first_not_of(kPathSeparator);
    tail.erase(0, first == std::wstring::npos ? tail.size() : first);
    while (result.size() > 1 && result.back() == kPathSeparator) result.pop_back();
    if (!result.empty() && result.back() != kPathSeparator && !tail.empty()) {
      result += kPathSeparator;
    }
    result += tail;
  }
  if (!CopyOut(result, out, kMaxPathChars)) out[0] = L'\0';
}

BOOL GetParentPath(const wchar_t* path, wchar_t* out) {
  if (path == nullptr || out == nullptr) return FALSE;
  std::wstring text(path);
  std::wstring parent = text;
  if (text.empty() || text == L"/") {
    parent = text;
  } else if (text.back() == kPathSeparator) {
    parent.pop_back();  // only the trailing separator goes
  } else {
    size_t slash = text.rfind(kPathSeparator);
    if (slash == std::wstring::npos) {
      parent.clear();
    } else {
      parent = text.substr(0, slash == 0 ? 1 : slash);
    }
  }
  if (!CopyOut(parent, out, kMaxPathChars)) return FALSE;
  return parent != text ? TRUE : FALSE;
}

BOOL GetRootPath(wchar_t* path) {
  if (path == nullptr || path[0] != kPathSeparator) return FALSE;
  path[1] = L'\0';
  return TRUE;
}

BOOL IsDriveRootPath(const wchar_t* path) {
  return path != nullptr && path[0] == kPathSeparator && path[1] == L'\0' ? TRUE : FALSE;
}

void SplitPath(const wchar_t* path, wchar_t* folder, wchar_t* name, int mode) {
  Split(path, folder, name, mode);
}

void SplitPathA(const char* path, char* folder, char* name, int mode) {
  Split(path, folder, name, mode);
}

BOOL MatchWildcard(const wchar_t* text, const wchar_t* pattern) {
  if (text == nullptr || pattern == nullptr) return FALSE;
  return Match(text, pattern) ? TRUE : FALSE;
}

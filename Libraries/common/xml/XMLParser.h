#pragma once
// The program's own small XML document model: turns a wide-character XML text
// into a tree of CXMLNode and writes a tree back as one line. It knows
// elements, double-quoted attributes, element text, a declaration and the
// entities for "&", "<" and ">" (and '"' in attribute values), nothing else.
// Reading and writing files, and converting their bytes, belong to callers.
#include "common/xml/XMLNode.h"

#include <memory>
#include <string>

namespace zvk {

class CXMLParser {
 public:
  // Open elements deeper than this fail the parse, so that a hostile text
  // cannot exhaust the stack of the recursive tree operations.
  static constexpr std::size_t kMaxDepth = 1024;

  CXMLParser();
  virtual ~CXMLParser();
  CXMLParser(const CXMLParser&) = delete;
  CXMLParser& operator=(const CXMLParser&) = delete;

  // Offered every element text during parsing; true replaces it by out.
  virtual bool TranslateText(const std::wstring& text, std::wstring& out);

  // Frees the current tree and takes ownership of the node (null empties).
  void SetRoot(CXMLNode* root);
  CXMLNode* GetRoot() const { return m_root.get(); }

  // Frees the current tree; the root becomes the declaration "xml" with
  // "version" "1.0" and, when asked, "encoding" "utf-8".
  void NewDocument(bool withEncoding);

  // True when the text gave a root. On a malformed text the result is false
  // and the previous tree stays; a text without any element gives false and
  // an empty document.
  bool ParseText(const wchar_t* text);

  // Writes the node, or the root when none is given, into out (replacing it).
  void ToXmlString(std::wstring& out, CXMLNode* node = nullptr);

 private:
  std::unique_ptr<CXMLNode> m_root;
};

}  // namespace zvk

#pragma once
// One node of the program's own small XML document model: an element (or the
// declaration) with its attributes, children and text. A node owns its
// attributes and children; the cursors hold plain pointers into them.
//
// The typed-value helpers (second half of this class) store one value per
// element in the forms the program's documents use; they answer 1 for success
// and 0 otherwise and leave outputs untouched on failure unless said.
#include "common/xml/XMLAttribute.h"
#include "common/xml/XmlPoints.h"
#include "platform/WinTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CXMLNode;

// Shared iteration state handed out by the select operations: the caller
// walks the snapshot from the position.
struct CXMLChildCursor {
  int position = 0;
  std::vector<CXMLNode*> items;
};

struct CXMLAttributeCursor {
  int position = 0;
  std::vector<CXMLAttribute*> items;
};

class CXMLNode {
 public:
  explicit CXMLNode(const wchar_t* name);
  ~CXMLNode();
  CXMLNode(const CXMLNode&) = delete;
  CXMLNode& operator=(const CXMLNode&) = delete;

  // Frees attributes, children, name, value, both buffers and the cursors.
  void Clear();

  const wchar_t* GetName() const { return m_name.c_str(); }
  const std::wstring& Name() const { return m_name; }

  // The element's text, or null when it has none.
  const wchar_t* GetValue() const { return m_value ? m_value->c_str() : nullptr; }
  bool HasValue() const { return m_value && !m_value->empty(); }
  // Replaces the value by a copy of the text; null removes it.
  void SetValue(const wchar_t* text);

  // Null for a null or empty value; the value itself when it needs no
  // escaping; otherwise an escaped copy kept by the node.
  const wchar_t* GetEscapedValue();

  bool IsDeclaration() const { return m_declaration != 0; }
  void SetDeclaration(bool declaration) { m_declaration = declaration ? 1 : 0; }

  const std::vector<std::unique_ptr<CXMLAttribute>>& Attributes() const { return m_attributes; }
  const std::vector<std::unique_ptr<CXMLNode>>& Children() const { return m_children; }
  int GetChildCount() const { return static_cast<int>(m_children.size()); }

  // Exact, case-sensitive searches; the cursors are untouched.
  CXMLAttribute* FindAttribute(const wchar_t* name) const;
  CXMLNode* FindChild(const wchar_t* name) const;

  // Name comparisons of the system's string compare; these refill the child
  // (resp. attribute) cursor with everything, position 0.
  CXMLNode* FindChildElement(const wchar_t* name);
  CXMLAttribute* FindAttributeByName(const wchar_t* name);
  // Appends every child of that name to the list, in order.
  void FindChildren(const wchar_t* name, std::vector<CXMLNode*>& list);

  CXMLChildCursor& SelectChildren(const wchar_t* name);
  CXMLAttributeCursor& SelectAttributes(const wchar_t* name);
  CXMLChildCursor& ResetChildCursor();

  // Take ownership; null is ignored.
  void AppendChild(CXMLNode* node);
  void AppendAttribute(CXMLAttribute* attribute);

  void RemoveChildByName(const wchar_t* name);
  // Destroys the child when it is one of this node's and clears the pointer.
  void RemoveChild(CXMLNode*& node);

  // Deep copy (name, non-empty value, declaration flag, attributes, children);
  // the binary buffer is not copied. The caller owns the copy.
  CXMLNode* Clone();

  // The value becomes the Base64 text of the bytes. False when encoding fails.
  bool SetBinaryValue(const BYTE* bytes, std::size_t size);
  // Decodes the Base64 value into the binary buffer (bytes and two zero
  // bytes); answers the byte count, 0 on an invalid or empty value (the
  // buffer is then unchanged).
  std::size_t DecodeBinaryValue();
  const BYTE* GetBinaryBuffer() const { return m_binary ? m_binary->data() : nullptr; }
  std::size_t GetBinarySize() const { return m_binarySize; }

  // ---- Typed values: writers. A null name makes them return null / do
  // nothing; a null parent makes the new element the caller's.

  static CXMLNode* AddChild(CXMLNode* parent, const wchar_t* name);
  static void AddAttribute(CXMLNode* node, const wchar_t* name, const wchar_t* text);
  static void AddIntAttribute(CXMLNode* node, const wchar_t* name, INT value);
  static void AddUIntAttribute(CXMLNode* node, const wchar_t* name, UINT value);

  static CXMLNode* AddTextChild(CXMLNode* parent, const wchar_t* name, const wchar_t* text);
  static CXMLNode* AddIntChild(CXMLNode* parent, const wchar_t* name, INT value);
  static CXMLNode* AddUIntChild(CXMLNode* parent, const wchar_t* name, UINT value);
  static CXMLNode* AddDoubleChild(CXMLNode* parent, const wchar_t* name, double value);
  // Base64 of the text's UTF-16LE units, without a terminator.
  static CXMLNode* AddBinaryChild(CXMLNode* parent, const wchar_t* name, const wchar_t* text);

  static CXMLNode* AddPointChild(CXMLNode* parent, const wchar_t* name, XmlIntPoint point);
  static CXMLNode* AddFloatPointChild(CXMLNode* parent, const wchar_t* name, XmlFloatPoint point);
  static CXMLNode* AddDoublePointChild(CXMLNode* parent, const wchar_t* name,
                                       XmlDoublePoint point);

  static int WriteIntArray(CXMLNode* parent, const wchar_t* name, const std::vector<INT>& array);
  static int WriteFloatArray(CXMLNode* parent, const wchar_t* name,
                             const std::vector<float>& array);
  static int WriteDoubleArray(CXMLNode* parent, const wchar_t* name,
                              const std::vector<double>& array);

  static int WriteIntPointList(CXMLNode* parent, const wchar_t* name,
                               const std::vector<XmlIntPoint>& list);
  static int WriteDoublePointList(CXMLNode* parent, const wchar_t* name,
                                  const std::vector<XmlDoublePoint>& list);

  // ---- Typed values: readers, on the element that holds the children.

  // 1 when the child exists; *text is its value, which may be null.
  int GetChildText(const wchar_t* name, const wchar_t** text);
  int GetChildInt(const wchar_t* name, INT* value);
  int GetChildByte(const wchar_t* name, BYTE* value);
  int GetChildUInt(const wchar_t* name, UINT* value);
  int GetChildDouble(const wchar_t* name, double* value);
  int GetChildFloat(const wchar_t* name, float* value);
  // Decodes the child's Base64 text into the child's own buffer and hands it
  // out (size optional); 1 whenever the child exists.
  int GetChildBinary(const wchar_t* name, const BYTE** bytes, std::size_t* size = nullptr);
  // The child's Base64 text decoded as UTF-16LE text, kept by the child.
  // 0, output untouched, when the child is missing or decodes to nothing.
  int GetChildBase64Text(const wchar_t* name, const wchar_t** text);

  // Both coordinates are set to 0 first; "X" may be set when "Y" is missing.
  int GetChildPoint(const wchar_t* name, XmlIntPoint* point);
  int GetChildFloatPoint(const wchar_t* name, XmlFloatPoint* point);
  int GetChildDoublePoint(const wchar_t* name, XmlDoublePoint* point);

  int ReadIntArray(const wchar_t* name, std::vector<INT>& array);
  int ReadFloatArray(const wchar_t* name, std::vector<float>& array);
  int ReadDoubleArray(const wchar_t* name, std::vector<double>& array);

  int ReadIntPointList(const wchar_t* name, std::vector<XmlIntPoint>& list);
  int ReadDoublePointList(const wchar_t* name, std::vector<XmlDoublePoint>& list);

  int GetAttributeText(const wchar_t* name, const wchar_t** text);
  int GetAttributeInt(const wchar_t* name, INT* value);

  // The "version" attribute's text, or null.
  const wchar_t* GetVersionText();
  int ParseVersion(UINT* major, UINT* minor);

  // The most elements an array read accepts; a larger "Size" fails the read
  // instead of claiming memory a damaged file asks for.
  static constexpr INT kMaxArraySize = 1 << 24;

 private:
  std::vector<std::unique_ptr<CXMLAttribute>> m_attributes;
  std::vector<std::unique_ptr<CXMLNode>> m_children;
  std::wstring m_name;
  std::optional<std::wstring> m_value;
  std::optional<std::vector<BYTE>> m_binary;
  std::size_t m_binarySize = 0;
  std::optional<std::wstring> m_escapedValue;
  // Wide text is UTF-32 here, so Base64 text decoded from UTF-16LE needs a
  // home of its own beside the byte buffer.
  std::optional<std::wstring> m_decodedText;
  int m_declaration = 0;
  CXMLAttributeCursor m_attributeCursor;
  CXMLChildCursor m_childCursor;
};

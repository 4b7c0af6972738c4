#include "tableengine/TablePaths.h"

#include <cctype>

namespace tableengine {
namespace {

std::size_t ExtensionDot(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
  return dot;
}

std::string Sibling(const std::string& dataPath, const char* lower) {
  const std::size_t dot = ExtensionDot(dataPath);
  const std::string stem = dot == std::string::npos ? dataPath : dataPath.substr(0, dot);
  const bool upper = dot != std::string::npos && dot + 1 < dataPath.size() &&
                     std::isupper(static_cast<unsigned char>(dataPath[dot + 1]));
  std::string extension = lower;
  if (upper) {
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return stem + "." + extension;
}

}  // namespace

std::string DataPathFor(const std::string& name) {
  return ExtensionDot(name) == std::string::npos ? name + ".dbf" : name;
}

std::string MemoPathFor(const std::string& dataPath) {
  return Sibling(dataPath, "fpt");
}

std::string IndexPathFor(const std::string& dataPath) {
  return Sibling(dataPath, "cdx");
}

std::string TableAlias(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace tableengine

#pragma once
// The file names of a table: "<name>.dbf", "<name>.fpt", "<name>.cdx", and
// the alias (the name without folder and extension).
#include <string>

namespace tableengine {

// The ".dbf" path of a name given with or without an extension.
std::string DataPathFor(const std::string& name);
// The memo or index path beside a ".dbf" path, keeping the case of its
// extension.
std::string MemoPathFor(const std::string& dataPath);
std::string IndexPathFor(const std::string& dataPath);
std::string TableAlias(const std::string& path);

}  // namespace tableengine

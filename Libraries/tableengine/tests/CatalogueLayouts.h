#pragma once
// The field and tag lists of every table the catalogue creates, as the
// catalogue's table classes build them: their own fields, then (unless the
// table is temporary) the id field and "TS", their own tags, then "ID_TAG"
// and "ID_ND_TAG".
#include "tableengine/FieldInfo.h"

#include <string>
#include <vector>

namespace tableengine::testing {

struct CatalogueLayout {
  std::string table;
  Field4InfoList fields;
  Tag4InfoList tags;
};

std::vector<CatalogueLayout> CatalogueLayouts();

}  // namespace tableengine::testing

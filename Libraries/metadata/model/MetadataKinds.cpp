#include "metadata/model/MetadataKinds.h"

bool MetadataKindGuid::IsNull(const GUID& kind)
{
    return kind == GUID{};
}

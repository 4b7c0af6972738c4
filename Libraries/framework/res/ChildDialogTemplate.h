#pragma once
// A dialog template made into a child dialog of another dialog (property
// pages, the extra part of a file dialog): the styles of a top-level
// window are removed and WS_CHILD | DS_CONTROL set, whatever the template
// says, so one template serves either way.
#include "framework/res/DialogTemplate.h"

#include <optional>
#include <vector>

struct ChildDialogTemplate {
    std::vector<BYTE> bytes; // with the child styles applied
    DialogTemplate parsed;
};

// The named template of the resource modules, as a child; nullopt when it
// is missing or malformed.
std::optional<ChildDialogTemplate> LoadChildDialogTemplate(HMODULE module, LPCWSTR name);
// The same for a template held in memory; nullopt when it is malformed.
std::optional<ChildDialogTemplate> MakeChildDialogTemplate(const BYTE* data, size_t size);

#pragma once
// Settings of earlier versions and editions carried into this version. Both
// steps only read the older keys; nothing is ever deleted from them, and
// every registry failure is silent.
#include "app/options/CGlobalOptions.h"
#include "app/options/CLockedRef.h"

// Start-up, before the action scripts are made: when the actions key holds
// no folder, the first "ActionsPath" found among the product keys of this
// and earlier versions becomes the folder, in memory and in the actions key.
void MigrateActionsPath(const CLockedRef<CGlobalOptions>& globalOptions);

// Start-up, until the user's first run of this version is recorded
// ("UserRun" = "1" under the product key): copies the batch-metadata, label,
// category and keyword presets from the newest earlier version that has
// them. Label presets of the oldest layout get their labels reordered.
void MigrateOldSettings();

#pragma once
// The colour-management settings the catalogue data manager works with, until
// the data manager itself takes them over.
//
// Every load of a colour-management group hands the group here through a
// holder of its own (with its own lock), replacing the one before; a group
// withdraws itself when it is deleted. The data manager reaches the group
// only inside UseDataManagerColorOptions, which a withdrawal waits for, so no
// use can reach a deleted group.
#include "app/options/CLockedRef.h"
#include "imaging/colour/IColorManagementOptions.h"

#include <functional>

// Replaces the reference held, then tells the listener.
void SetDataManagerColorOptions(const CLockedRef<IColorManagementOptions>& options);
// Drops the reference when it names this group; waits for a use in progress.
void WithdrawDataManagerColorOptions(const IColorManagementOptions* group);
// Runs use with the group under its holder's lock; false when none is held.
bool UseDataManagerColorOptions(const std::function<void(IColorManagementOptions&)>& use);
// Called after each replacement, so the profile cache can take the settings
// up; null for none.
void SetDataManagerColorOptionsListener(void (*listener)());

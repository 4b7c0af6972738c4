#pragma once
// The hooks through which the libraries below reach the windows, each
// installed once by start-up once the language module is the resource
// module and the screen is known: resource texts, the folder-error and
// data-exchange messages, the progress-window factory, the screen's DPI and
// the sizes computed from it, the filter table's stored switch and the
// callback tables of the catalogue and the browse requests.
//
// The theme's brush deleter and the notifier feature query belong to
// subsystems that are not there yet and stay empty, which their users take
// as "absent".
void InstallLowerLayerHooks();

// Shut-down: the start-up registry watcher stops before the objects it
// reports to go.
void SharedStartupRegistryWatcherStop();

#pragma once
// The loaded archive modules. The plug-in host fills it at start-up, before
// its readers run.
#include <vector>

class AM_PlugIn;

std::vector<AM_PlugIn*>& ArchivePlugInTable();

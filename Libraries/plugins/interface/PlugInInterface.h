#pragma once
// The shared plug-in header: a plug-in module includes this one file.
#include "plugins/interface/DecoderInterface.h"
#include "plugins/interface/EncoderInterface.h"
#include "plugins/interface/ExtensionInterfaces.h"
#include "plugins/interface/MetadataInterface.h"
#include "plugins/interface/PlugInCommon.h"

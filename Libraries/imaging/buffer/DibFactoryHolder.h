#pragma once
// The process-wide slot of the image-buffer factory. Start-up fills it
// (`CreateDIBFactory`), shut-down empties it (`DestroyDIBFactory`); every
// handle operation takes a counted reference for its duration, so the
// factory outlives the last operation that uses it.
#include "common/containers/SharedSingletonHolder.h"

class CDIBFactory;

SharedSingletonHolder<CDIBFactory>& DibFactoryHolder();

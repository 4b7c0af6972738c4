#pragma once
// The process-wide slot of the shared OpenCL context. Start-up fills it right
// after the image-buffer factory; filters take counted references and fall
// back to the processor when it is empty.
#include "common/containers/SharedSingletonHolder.h"

class COpenCLContext;

SharedSingletonHolder<COpenCLContext>& OpenClContextHolder();

#include "framework/bcg/BCGPMessages.h"

#include "framework/user/Messaging.h"

const UINT BCGM_CHANGEVISUALMANAGER = RegisterWindowMessageW(L"BCGM_CHANGEVISUALMANAGER");

#include "framework/bcg/BCGPMessages.h"

#include "framework/user/Messaging.h"

const UINT BCGM_CHANGEVISUALMANAGER = RegisterWindowMessageW(L"BCGM_CHANGEVISUALMANAGER");
const UINT BCGM_CHANGE_ACTIVE_TAB = RegisterWindowMessageW(L"BCGM_CHANGE_ACTIVE_TAB");
const UINT BCGM_TOOLBARMENU = RegisterWindowMessageW(L"BCGTOOLBAR_POPUPMENU");
const UINT BCGM_CUSTOMIZETOOLBAR = RegisterWindowMessageW(L"BCGTOOLBAR_CUSTOMIZE");

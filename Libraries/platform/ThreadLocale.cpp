#include "platform/ThreadLocale.h"

#include "platform/LastError.h"

namespace {
thread_local LCID t_threadLocale = LOCALE_DEFAULT_THREAD;
}

LCID GetThreadLocale()
{
    return t_threadLocale;
}

BOOL SetThreadLocale(LCID locale)
{
    if (LANGIDFROMLCID(locale) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    t_threadLocale = locale;
    return TRUE;
}

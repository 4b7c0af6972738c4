#include "app/tables/ProcessWideHolders.h"

SharedSingletonHolder<CDirect2DManager>& Direct2DManagerHolder()
{
    static SharedSingletonHolder<CDirect2DManager> holder;
    return holder;
}

SharedSingletonHolder<PrintProgressReporter>& PrintProgressHolder()
{
    static SharedSingletonHolder<PrintProgressReporter> holder;
    return holder;
}

std::mutex& LensDatabaseBindingLock()
{
    static std::mutex lock;
    return lock;
}

NavigatorState& SharedNavigatorState()
{
    static NavigatorState state;
    return state;
}

std::vector<CWnd*>& ScreenCaptureWindowList()
{
    static std::vector<CWnd*> windows = [] {
        std::vector<CWnd*> list;
        list.reserve(32);
        return list;
    }();
    return windows;
}

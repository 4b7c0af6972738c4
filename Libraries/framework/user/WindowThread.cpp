#include "framework/user/WindowThread.h"

#include "framework/user/WindowEntry.h"

#include <QCoreApplication>
#include <QThread>

bool OnGuiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool RunOnWindowThread(HWND hwnd, const std::function<LRESULT()>& call, LRESULT* result)
{
    auto e = WindowTable::Find(hwnd);
    if (!e || e->threadId == CurrentThreadIdForWindows())
        return false;
    auto queue = e->queue;
    e.reset();
    const LRESULT answer = queue->SendFrom(*MessageQueue::ForCurrentThread(), call);
    if (result)
        *result = answer;
    return true;
}

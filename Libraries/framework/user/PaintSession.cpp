#include "framework/user/PaintSession.h"

namespace {
thread_local PaintSession* t_innermost = nullptr;
}

PaintSession::PaintSession(QWidget* widget, const QRegion& region)
    : widget_(widget), region_(region), outer_(t_innermost)
{
    t_innermost = this;
}

PaintSession::~PaintSession() { t_innermost = outer_; }

PaintSession* PaintSession::For(const QWidget* widget)
{
    for (PaintSession* s = t_innermost; s; s = s->outer_)
        if (s->widget_ == widget)
            return s;
    return nullptr;
}

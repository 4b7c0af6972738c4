#pragma once
// The paint event being handled on this thread: BeginPaint draws into its
// widget, clipped to its region. Sessions nest (a paint handler may cause
// another window to paint synchronously).
#include <QRegion>

class QWidget;

class PaintSession {
public:
    PaintSession(QWidget* widget, const QRegion& region);
    ~PaintSession();
    PaintSession(const PaintSession&) = delete;
    PaintSession& operator=(const PaintSession&) = delete;

    // The session of `widget` when one is open on this thread.
    static PaintSession* For(const QWidget* widget);
    QWidget* Widget() const { return widget_; }
    const QRegion& Region() const { return region_; }
    bool Begun() const { return begun_; }
    void MarkBegun() { begun_ = true; }

private:
    QWidget* widget_;
    QRegion region_;
    bool begun_ = false;
    PaintSession* outer_;
};

#pragma once
// The QWidget that stands for one window on screen. It forwards Qt's
// paint, geometry and close events to the window procedure as messages.
#include "framework/win/WinDefs.h"

#include <QWidget>

class HostWidget : public QWidget {
public:
    HostWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags);
    HWND Hwnd() const { return hwnd_; }
    static HWND HwndOf(const QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    HWND hwnd_;
};

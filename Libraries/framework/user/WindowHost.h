#pragma once
// The Qt side of a window: a QWidget that covers the window rectangle and
// turns Qt's paint, geometry and close events into window messages. Only
// the window layer creates and deletes hosts (deleteLater at destruction,
// since destruction usually runs inside one of the host's own events);
// a child window's host is a Qt child of its parent's host, a top-level
// window's host is a Qt top-level with its owner as transient parent.
// Message-only windows and windows of threads without a QApplication have
// no host.
struct WindowEntry;

namespace WindowHost {
void Create(WindowEntry& entry);
void Destroy(WindowEntry& entry);
void SyncGeometry(const WindowEntry& entry);
void SyncVisible(const WindowEntry& entry, int showCommand);
void SyncParent(const WindowEntry& entry);
void SyncZOrder(const WindowEntry& entry);
void SyncFocus(const WindowEntry& entry);
void SyncUpdates(const WindowEntry& entry);
void SyncText(const WindowEntry& entry);
} // namespace WindowHost

#pragma once
// Keeps two Manage-type views of one window group in step: the filter
// listens to the other view's observable (its sources) and passes the four
// cross-mode update kinds on to its own view's observable (its target), as
// a copy marked forwarded, so that nothing bounces back.
//
// A filter that is deleted detaches itself from every source it still has,
// so a source never calls a filter that is gone.
#include "common/observers/Observer.h"

#include <vector>

class Observable;

// The cross-mode kinds: options updated, file-list sync, calendar
// description sync and folder-tree expansion sync.
constexpr LONG kOptionsUpdatedKind = 37;
constexpr LONG kFileListSyncKind = 76;
constexpr LONG kCalendarDescriptionSyncKind = 77;
constexpr LONG kFolderTreeExpansionSyncKind = 78;

class CrossModeNotificationFilter : public Observer {
public:
    explicit CrossModeNotificationFilter(Observable* target) : m_target(target) {}
    ~CrossModeNotificationFilter() override;
    CrossModeNotificationFilter(const CrossModeNotificationFilter&) = delete;
    CrossModeNotificationFilter& operator=(const CrossModeNotificationFilter&) = delete;

    // Starts listening to the observable; null is ignored.
    void AddSource(Observable* source);
    // Stops listening to the observable (its first entry).
    void RemoveSource(Observable* source);
    const std::vector<Observable*>& Sources() const { return m_sources; }

    // Passes a cross-mode update that was not forwarded yet on to the
    // target's observers; the target's answer (1), else 0.
    BOOL update(Observable* subject, UpdateType* argument) override;

private:
    Observable* m_target;
    std::vector<Observable*> m_sources;
};

#include "app/application/CrossModeNotificationFilter.h"

#include "common/observers/CrossModeUpdate.h"
#include "common/observers/Observable.h"

#include <algorithm>
#include <memory>

CrossModeNotificationFilter::~CrossModeNotificationFilter()
{
    for (Observable* source : m_sources)
        source->Detach(this);
}

void CrossModeNotificationFilter::AddSource(Observable* source)
{
    if (!source)
        return;
    m_sources.push_back(source);
    source->Attach(this);
}

void CrossModeNotificationFilter::RemoveSource(Observable* source)
{
    const auto found = std::find(m_sources.begin(), m_sources.end(), source);
    if (found == m_sources.end())
        return;
    source->Detach(this);
    m_sources.erase(found);
}

BOOL CrossModeNotificationFilter::update(Observable*, UpdateType* argument)
{
    if (!m_target || !argument)
        return 0;
    switch (argument->GetKind()) {
    case kOptionsUpdatedKind:
    case kFileListSyncKind:
    case kCalendarDescriptionSyncKind:
    case kFolderTreeExpansionSyncKind:
        break;
    default:
        return 0;
    }
    // Only cross-mode notifications carry the forwarded mark and a clone.
    auto* update = dynamic_cast<CrossModeUpdate*>(argument);
    if (!update || update->IsForwarded())
        return 0;
    const std::unique_ptr<CrossModeUpdate> copy(update->Clone());
    if (!copy)
        return 0;
    copy->SetForwarded(TRUE);
    return m_target->NotifyObservers(copy.get());
}

#include "app/application/CrossModeNotificationFilter.h"
#include "CrossModeTestUpdates.h"
#include "common/observers/Observable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using cross_mode_test::RecordingObserver;
using cross_mode_test::TestCrossModeUpdate;

TEST(CrossModeNotificationFilter, PassesTheFourKindsOnceMarkedAndNeverBack)
{
    Observable manage;
    Observable online;
    CrossModeNotificationFilter manageFilter(&manage);
    CrossModeNotificationFilter onlineFilter(&online);
    manageFilter.AddSource(&online);
    onlineFilter.AddSource(&manage);
    RecordingObserver manageSeen;
    RecordingObserver onlineSeen;
    manage.Attach(&manageSeen);
    online.Attach(&onlineSeen);

    for (LONG kind : {kOptionsUpdatedKind, kFileListSyncKind, kCalendarDescriptionSyncKind,
                      kFolderTreeExpansionSyncKind}) {
        SCOPED_TRACE(kind);
        manageSeen.kinds.clear();
        onlineSeen.kinds.clear();
        onlineSeen.forwarded.clear();
        TestCrossModeUpdate update(kind);
        manage.NotifyObservers(&update);
        EXPECT_EQ(manageSeen.kinds, std::vector<LONG>{kind}) << "nothing bounces back";
        EXPECT_EQ(onlineSeen.kinds, std::vector<LONG>{kind});
        EXPECT_EQ(onlineSeen.forwarded, std::vector<BOOL>{TRUE});
        EXPECT_FALSE(update.IsForwarded()) << "the original is left as it was";
    }

    TestCrossModeUpdate other(79);
    EXPECT_EQ(onlineFilter.update(&manage, &other), 0);
    UpdateType plain(kOptionsUpdatedKind);
    EXPECT_EQ(onlineFilter.update(&manage, &plain), 0) << "an update that cannot be copied is not passed on";
    CrossModeNotificationFilter noTarget(nullptr);
    EXPECT_EQ(noTarget.update(&manage, &other), 0);

    manageFilter.RemoveSource(&online);
    onlineFilter.RemoveSource(&manage);
    EXPECT_TRUE(manageFilter.Sources().empty());
    onlineSeen.kinds.clear();
    TestCrossModeUpdate after(kOptionsUpdatedKind);
    manage.NotifyObservers(&after);
    EXPECT_TRUE(onlineSeen.kinds.empty());
}

// A filter that goes while its source lives on must not be called again.
TEST(CrossModeNotificationFilter, ADeletedFilterDetachesFromItsSources)
{
    Observable source;
    Observable target;
    RecordingObserver seen;
    target.Attach(&seen);
    auto filter = std::make_unique<CrossModeNotificationFilter>(&target);
    filter->AddSource(&source);
    filter->AddSource(nullptr);
    EXPECT_EQ(filter->Sources().size(), 1u);
    const Observer* gone = filter.get();
    filter.reset();
    EXPECT_EQ(source.Detach(const_cast<Observer*>(gone)), 0) << "the filter is no longer attached";
    TestCrossModeUpdate update(kFileListSyncKind);
    EXPECT_EQ(source.NotifyObservers(&update), 1);
    EXPECT_TRUE(seen.kinds.empty());
}

}  // namespace

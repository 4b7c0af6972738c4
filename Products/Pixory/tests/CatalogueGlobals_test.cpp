#include "app/tables/CatalogueGlobals.h"
#include "app/tables/CatalogueMaintenanceState.h"

#include <gtest/gtest.h>

TEST(CatalogueGlobals, ConnectionPoolStartsWithTwoFreeLocks)
{
    CConnectionManager manager;
    for (int i = 0; i < CConnectionManager::kLockCount; ++i)
        EXPECT_EQ(manager.Lock(i).LockTimed(0), i < 2 ? 1 : 0) << i;
    EXPECT_TRUE(manager.Waiters().empty());
}

TEST(CatalogueGlobals, AsyncQueryManagerStartsWithClosedLocks)
{
    CAsyncQueryManager manager;
    EXPECT_EQ(manager.FirstLock().LockTimed(0), 0);
    EXPECT_EQ(manager.SecondLock().LockTimed(0), 0);
}

TEST(CatalogueGlobals, MaintenanceDoneIsReleasedByTheCompletingSide)
{
    CatalogueMaintenanceState state;
    EXPECT_EQ(state.done.LockTimed(0), 0);
    EXPECT_EQ(state.done.Unlock(), 1);
    EXPECT_EQ(state.done.LockTimed(0), 1);

    state.lastStep = L"step 3";
    state.listA.push_back(nullptr);
    state.BeginRun();
    EXPECT_TRUE(state.lastStep.empty());
    EXPECT_EQ(state.listA.size(), 1u);
    state.EndRun();
    EXPECT_TRUE(state.listA.empty());
}

TEST(CatalogueGlobals, SharedObjectsAreOneEachAndTheUnbuiltOnesStartEmpty)
{
    EXPECT_EQ(&SharedConnectionManager(), &SharedConnectionManager());
    EXPECT_EQ(&SharedAsyncQueryManager(), &SharedAsyncQueryManager());
    EXPECT_EQ(DatabaseRequestManagerHolder().Get(), nullptr);
    EXPECT_EQ(CatalogueXmlAcceptorHolder().Get(), nullptr);
}

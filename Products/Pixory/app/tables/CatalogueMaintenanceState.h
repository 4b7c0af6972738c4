#pragma once
// What the catalogue maintenance dialogs share during a run: each step issues
// an asynchronous catalogue request and waits on `done`, which the request's
// completion releases (from the thread that completes it). The contents of
// the results and of the two record lists belong to the catalogue
// maintenance subsystem.
#include "common/threads/CSemaphoreLock.h"
#include "platform/WinTypes.h"

#include <map>
#include <string>
#include <vector>

struct CatalogueMaintenanceRecord;

struct CatalogueMaintenanceState
{
    std::map<DWORD, DWORD> results;
    CSemaphoreLock done;  // binary, not signalled at start
    std::wstring lastStep;
    std::vector<CatalogueMaintenanceRecord*> listA;
    std::vector<CatalogueMaintenanceRecord*> listB;

    CatalogueMaintenanceState() = default;
    ~CatalogueMaintenanceState() { done.Close(); }
    CatalogueMaintenanceState(const CatalogueMaintenanceState&) = delete;
    CatalogueMaintenanceState& operator=(const CatalogueMaintenanceState&) = delete;

    // The last progress mark is emptied at the start of each run, the two
    // lists after each run.
    void BeginRun() { lastStep.clear(); }
    void EndRun()
    {
        listA.clear();
        listB.clear();
    }
};

CatalogueMaintenanceState& SharedCatalogueMaintenanceState();

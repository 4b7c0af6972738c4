#pragma once
// The program-wide table from command id to command name, made the first
// time a Manage window or a Viewer executes a command (or the burn basket
// opens its wizard) and deleted at shut-down. Main thread only.
#include "framework/afx/CMap.h"
#include "framework/afx/CString.h"
#include "platform/WinTypes.h"

class CPixoryUsageTracker {
public:
    static constexpr UINT kHashBuckets = 17;

    // Every entry of the command table.
    CPixoryUsageTracker();
    virtual ~CPixoryUsageTracker();
    CPixoryUsageTracker(const CPixoryUsageTracker&) = delete;
    CPixoryUsageTracker& operator=(const CPixoryUsageTracker&) = delete;

    // False for an id the table does not name.
    BOOL Lookup(UINT id, CString& name) const;
    INT_PTR GetCount() const { return m_names.GetCount(); }

private:
    CMap<UINT, UINT, CString, const CString&> m_names;
};

// The instance, or null before it is made.
CPixoryUsageTracker* GetPixoryUsageTracker();
// Makes the instance when there is none; returns it.
CPixoryUsageTracker* EnsurePixoryUsageTracker();
// Shut-down: deletes the instance when it exists.
void DeletePixoryUsageTracker();

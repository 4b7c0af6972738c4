#include "app/commands/CPixoryUsageTracker.h"

#include "app/commands/CommandNames.h"

namespace {

CPixoryUsageTracker* g_usageTracker = nullptr;

}  // namespace

CPixoryUsageTracker::CPixoryUsageTracker() : m_names(10)
{
    m_names.InitHashTable(kHashBuckets);
    for (std::size_t i = 0; i < kCommandNameCount; ++i)
        m_names.SetAt(kCommandNames[i].id, CString(std::wstring(kCommandNames[i].name)));
}

CPixoryUsageTracker::~CPixoryUsageTracker() = default;

BOOL CPixoryUsageTracker::Lookup(UINT id, CString& name) const { return m_names.Lookup(id, name); }

CPixoryUsageTracker* GetPixoryUsageTracker() { return g_usageTracker; }

CPixoryUsageTracker* EnsurePixoryUsageTracker()
{
    if (!g_usageTracker)
        g_usageTracker = new CPixoryUsageTracker;
    return g_usageTracker;
}

void DeletePixoryUsageTracker()
{
    delete g_usageTracker;
    g_usageTracker = nullptr;
}

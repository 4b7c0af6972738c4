#include "app/tables/CDrawingCursorManager.h"

#include <utility>

namespace {

class SectionGuard
{
public:
    explicit SectionGuard(CRITICAL_SECTION& section) : m_section(section) { EnterCriticalSection(&m_section); }
    ~SectionGuard() { LeaveCriticalSection(&m_section); }
    SectionGuard(const SectionGuard&) = delete;
    SectionGuard& operator=(const SectionGuard&) = delete;

private:
    CRITICAL_SECTION& m_section;
};

} // namespace

CDrawingCursorManager::CDrawingCursorManager()
{
    InitializeCriticalSection(&m_lock);
}

CDrawingCursorManager::~CDrawingCursorManager()
{
    ReleaseCursor(m_currentCursor);
    m_secondObject.reset();
    DeleteCriticalSection(&m_lock);
}

void CDrawingCursorManager::ReleaseCursor(std::unique_ptr<DrawingCursorObject>& cursor)
{
    if (!cursor)
        return;
    cursor->OnFinalRelease();
    cursor.reset();
}

void CDrawingCursorManager::AdoptCurrentCursor(std::unique_ptr<DrawingCursorObject> cursor)
{
    std::unique_ptr<DrawingCursorObject> previous;
    {
        SectionGuard guard(m_lock);
        previous = std::exchange(m_currentCursor, std::move(cursor));
    }
    ReleaseCursor(previous);
}

void CDrawingCursorManager::AdoptSecondObject(std::unique_ptr<DrawingCursorObject> object)
{
    std::unique_ptr<DrawingCursorObject> previous;
    {
        SectionGuard guard(m_lock);
        previous = std::exchange(m_secondObject, std::move(object));
    }
}

bool CDrawingCursorManager::HasCurrentCursor()
{
    SectionGuard guard(m_lock);
    return m_currentCursor != nullptr;
}

bool CDrawingCursorManager::HasSecondObject()
{
    SectionGuard guard(m_lock);
    return m_secondObject != nullptr;
}

CDrawingCursorManager& SharedDrawingCursorManager()
{
    static CDrawingCursorManager manager;
    return manager;
}

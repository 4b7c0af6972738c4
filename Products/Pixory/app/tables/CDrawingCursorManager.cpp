#include "app/tables/CDrawingCursorManager.h"

#include "platform/CriticalSectionGuard.h"

#include <utility>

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
        zvk::platform::CriticalSectionGuard guard(m_lock);
        previous = std::exchange(m_currentCursor, std::move(cursor));
    }
    ReleaseCursor(previous);
}

void CDrawingCursorManager::AdoptSecondObject(std::unique_ptr<DrawingCursorObject> object)
{
    std::unique_ptr<DrawingCursorObject> previous;
    {
        zvk::platform::CriticalSectionGuard guard(m_lock);
        previous = std::exchange(m_secondObject, std::move(object));
    }
}

bool CDrawingCursorManager::HasCurrentCursor()
{
    zvk::platform::CriticalSectionGuard guard(m_lock);
    return m_currentCursor != nullptr;
}

bool CDrawingCursorManager::HasSecondObject()
{
    zvk::platform::CriticalSectionGuard guard(m_lock);
    return m_secondObject != nullptr;
}

CDrawingCursorManager& SharedDrawingCursorManager()
{
    static CDrawingCursorManager manager;
    return manager;
}

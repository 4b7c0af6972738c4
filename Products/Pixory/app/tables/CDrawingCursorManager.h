#pragma once
// The edit and layer views' one drawing-cursor manager: it owns the current
// drawing cursor object and a second object, both absent at start, and a
// critical section that guards them.
//
// The objects' classes belong to the edit view; what the manager needs of
// them is that they can be told they are being released, and deleted.
#include "platform/CriticalSection.h"

#include <memory>

class DrawingCursorObject
{
public:
    virtual ~DrawingCursorObject() = default;
    // The last call the manager makes on its current cursor object before it
    // deletes it.
    virtual void OnFinalRelease() {}
};

class CDrawingCursorManager
{
public:
    CDrawingCursorManager();
    ~CDrawingCursorManager();
    CDrawingCursorManager(const CDrawingCursorManager&) = delete;
    CDrawingCursorManager& operator=(const CDrawingCursorManager&) = delete;

    // Take ownership; an object already held is released as at destruction.
    void AdoptCurrentCursor(std::unique_ptr<DrawingCursorObject> cursor);
    void AdoptSecondObject(std::unique_ptr<DrawingCursorObject> object);

    bool HasCurrentCursor();
    bool HasSecondObject();

private:
    static void ReleaseCursor(std::unique_ptr<DrawingCursorObject>& cursor);

    std::unique_ptr<DrawingCursorObject> m_currentCursor;
    std::unique_ptr<DrawingCursorObject> m_secondObject;
    CRITICAL_SECTION m_lock;
};

// The process-wide instance, made on first use and destroyed at exit.
CDrawingCursorManager& SharedDrawingCursorManager();

#include "app/containers/CMapPtrToPtrWrapper.h"

void*& CMapPtrToPtrWrapper::At(void* key)
{
    void*& slot = CMapPtrToPtr::operator[](key);
    m_keyIndex[key] = slot;
    return slot;
}

BOOL CMapPtrToPtrWrapper::RemoveKey(void* key)
{
    m_keyIndex.erase(key);
    return CMapPtrToPtr::RemoveKey(key);
}

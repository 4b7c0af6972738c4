#include "app/options/CLockedRef.h"

CLockedRefBase::CLockedRefBase(const CLockedRefBase& other) : m_block(other.m_block) { AddRef(); }

CLockedRefBase& CLockedRefBase::operator=(const CLockedRefBase& other)
{
    if (m_block == other.m_block)
        return *this;
    // Take the new reference first, so assigning a holder to itself through
    // another path can never free the block in between.
    CLockedRefBlock* block = other.m_block;
    if (block)
        block->count.fetch_add(1);
    Release();
    m_block = block;
    return *this;
}

CLockedRefBase::~CLockedRefBase() { Release(); }

void CLockedRefBase::AddRef()
{
    if (m_block)
        m_block->count.fetch_add(1);
}

LONG CLockedRefBase::Release()
{
    CLockedRefBlock* block = m_block;
    if (!block)
        return 0;
    m_block = nullptr;
    LONG left = block->count.fetch_sub(1) - 1;
    if (left <= 0) {
        DeleteCriticalSection(&block->lock);
        delete block;
    }
    return left;
}

LONG CLockedRefBase::GetRefCount() const { return m_block ? m_block->count.load() : 0; }

void CLockedRefBase::ResetObject(void* object)
{
    Release();
    if (!object)
        return;
    auto* block = new CLockedRefBlock;
    block->object = object;
    InitializeCriticalSection(&block->lock);
    m_block = block;
    block->count.fetch_add(1);
}

CLockedRefGuardBase::CLockedRefGuardBase(const CLockedRefBase& holder) : m_block(holder.m_block) {}

void* CLockedRefGuardBase::GetObject()
{
    if (!m_block)
        return nullptr;
    if (!m_locked) {
        EnterCriticalSection(&m_block->lock);
        m_locked = true;
    }
    return m_block->object;
}

void CLockedRefGuardBase::Unlock()
{
    if (m_locked && m_block) {
        LeaveCriticalSection(&m_block->lock);
        m_locked = false;
    }
}

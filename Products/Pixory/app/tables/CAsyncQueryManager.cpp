#include "app/tables/CAsyncQueryManager.h"

CAsyncQueryManager::~CAsyncQueryManager()
{
    m_firstLock.Close();
    m_secondLock.Close();
}

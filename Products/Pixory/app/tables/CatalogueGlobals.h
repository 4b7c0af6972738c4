#pragma once
// The catalogue side's program-wide objects, each made on first use and
// destroyed at exit: the connection pool, the asynchronous query manager, the
// notification queue (CatalogueNotificationQueue.h), the local engine's
// settings (DBLocalServerSettings.h) and the maintenance state
// (CatalogueMaintenanceState.h).
//
// The request manager and the catalogue XML import's acceptor with its
// element factory belong to subsystems that are not here yet; their holders
// stay empty until their owners fill them at start-up.
#include "app/tables/CAsyncQueryManager.h"
#include "app/tables/CConnectionManager.h"
#include "common/containers/SharedSingletonHolder.h"

class CDatabaseRequestManager;
class ZVKXMLDBAcceptor_;

CConnectionManager& SharedConnectionManager();
CAsyncQueryManager& SharedAsyncQueryManager();

SharedSingletonHolder<CDatabaseRequestManager>& DatabaseRequestManagerHolder();
SharedSingletonHolder<ZVKXMLDBAcceptor_>& CatalogueXmlAcceptorHolder();

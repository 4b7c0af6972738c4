#include "app/tables/CatalogueGlobals.h"

CConnectionManager& SharedConnectionManager()
{
    static CConnectionManager manager;
    return manager;
}

CAsyncQueryManager& SharedAsyncQueryManager()
{
    static CAsyncQueryManager manager;
    return manager;
}

SharedSingletonHolder<CDatabaseRequestManager>& DatabaseRequestManagerHolder()
{
    static SharedSingletonHolder<CDatabaseRequestManager> holder;
    return holder;
}

SharedSingletonHolder<ZVKXMLDBAcceptor_>& CatalogueXmlAcceptorHolder()
{
    static SharedSingletonHolder<ZVKXMLDBAcceptor_> holder;
    return holder;
}

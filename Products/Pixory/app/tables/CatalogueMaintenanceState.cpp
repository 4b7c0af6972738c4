#include "app/tables/CatalogueMaintenanceState.h"

CatalogueMaintenanceState& SharedCatalogueMaintenanceState()
{
    static CatalogueMaintenanceState state;
    return state;
}

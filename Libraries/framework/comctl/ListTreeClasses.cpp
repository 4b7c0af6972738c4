#include "framework/comctl/ListTreeClasses.h"

#include "framework/comctl/Header.h"
#include "framework/comctl/ListView.h"

void RegisterListTreeClasses()
{
    RegisterHeaderClass();
    RegisterListViewClass();
}

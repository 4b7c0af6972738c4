#include "framework/comctl/ListTreeClasses.h"

#include "framework/comctl/Header.h"
#include "framework/comctl/ListView.h"
#include "framework/comctl/TreeView.h"

void RegisterListTreeClasses()
{
    RegisterHeaderClass();
    RegisterListViewClass();
    RegisterTreeViewClass();
}

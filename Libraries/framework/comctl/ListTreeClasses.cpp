#include "framework/comctl/ListTreeClasses.h"

#include "framework/comctl/Header.h"

void RegisterListTreeClasses()
{
    RegisterHeaderClass();
}

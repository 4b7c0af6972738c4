#include "imaging/buffer/DibFactoryHolder.h"

#include "imaging/buffer/DIBFactory.h"

SharedSingletonHolder<CDIBFactory>& DibFactoryHolder()
{
    // Never destroyed: handles in other static objects are released after
    // this file's statics would be gone, and every release asks the holder.
    static auto* holder = new SharedSingletonHolder<CDIBFactory>;
    return *holder;
}

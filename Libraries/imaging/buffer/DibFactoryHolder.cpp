#include "imaging/buffer/DibFactoryHolder.h"

#include "imaging/buffer/DIBFactory.h"

SharedSingletonHolder<CDIBFactory>& DibFactoryHolder()
{
    static SharedSingletonHolder<CDIBFactory> holder;
    return holder;
}

#include "imaging/opencl/OpenClContextHolder.h"

SharedSingletonHolder<OpenClContext>& OpenClContextHolder()
{
    static SharedSingletonHolder<OpenClContext> holder;
    return holder;
}

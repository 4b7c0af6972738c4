#include "imaging/opencl/OpenClContextHolder.h"

SharedSingletonHolder<COpenCLContext>& OpenClContextHolder()
{
    static SharedSingletonHolder<COpenCLContext> holder;
    return holder;
}

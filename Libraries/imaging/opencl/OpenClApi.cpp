#include "imaging/opencl/OpenClApi.h"

#include <dlfcn.h>

namespace {

template <typename F>
bool Find(void* library, const char* name, F& entry)
{
    entry = reinterpret_cast<F>(dlsym(library, name));
    return entry != nullptr;
}

}  // namespace

int OpenClApi::Load(const std::string& libraryName)
{
    library = dlopen(libraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return 1;
    const bool found = Find(library, "clGetPlatformIDs", clGetPlatformIDs) &&
                       Find(library, "clGetPlatformInfo", clGetPlatformInfo) &&
                       Find(library, "clGetDeviceIDs", clGetDeviceIDs) &&
                       Find(library, "clGetDeviceInfo", clGetDeviceInfo) &&
                       Find(library, "clCreateContext", clCreateContext) &&
                       Find(library, "clCreateCommandQueue", clCreateCommandQueue) &&
                       Find(library, "clCreateProgramWithSource", clCreateProgramWithSource) &&
                       Find(library, "clBuildProgram", clBuildProgram) &&
                       Find(library, "clReleaseProgram", clReleaseProgram) &&
                       Find(library, "clReleaseCommandQueue", clReleaseCommandQueue) &&
                       Find(library, "clReleaseContext", clReleaseContext);
    if (!found) {
        Unload();
        return 2;
    }
    return 0;
}

void OpenClApi::Unload()
{
    if (library)
        dlclose(library);
    *this = OpenClApi{};
}

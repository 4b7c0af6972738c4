#include "imaging/opencl/OpenClApi.h"

#include "platform/CodePages.h"

#include <cstdlib>
#include <dlfcn.h>

namespace {

void* g_library = nullptr;
OpenClApi g_entryPoints;

template <typename F>
void Resolve(void* library, const char* name, F& entry, int& found)
{
    entry = reinterpret_cast<F>(dlsym(library, name));
    if (entry)
        ++found;
}

int g_found = 0;

void ResolveAll(void* library, OpenClApi& t)
{
    int found = 0;
    Resolve(library, "clGetPlatformIDs", t.clGetPlatformIDs, found);
    Resolve(library, "clGetPlatformInfo", t.clGetPlatformInfo, found);
    Resolve(library, "clGetDeviceIDs", t.clGetDeviceIDs, found);
    Resolve(library, "clGetDeviceInfo", t.clGetDeviceInfo, found);
    Resolve(library, "clCreateContext", t.clCreateContext, found);
    Resolve(library, "clCreateContextFromType", t.clCreateContextFromType, found);
    Resolve(library, "clRetainContext", t.clRetainContext, found);
    Resolve(library, "clReleaseContext", t.clReleaseContext, found);
    Resolve(library, "clGetContextInfo", t.clGetContextInfo, found);
    Resolve(library, "clCreateCommandQueue", t.clCreateCommandQueue, found);
    Resolve(library, "clRetainCommandQueue", t.clRetainCommandQueue, found);
    Resolve(library, "clReleaseCommandQueue", t.clReleaseCommandQueue, found);
    Resolve(library, "clGetCommandQueueInfo", t.clGetCommandQueueInfo, found);
    Resolve(library, "clCreateBuffer", t.clCreateBuffer, found);
    Resolve(library, "clCreateSubBuffer", t.clCreateSubBuffer, found);
    Resolve(library, "clCreateImage2D", t.clCreateImage2D, found);
    Resolve(library, "clCreateImage3D", t.clCreateImage3D, found);
    Resolve(library, "clRetainMemObject", t.clRetainMemObject, found);
    Resolve(library, "clReleaseMemObject", t.clReleaseMemObject, found);
    Resolve(library, "clGetSupportedImageFormats", t.clGetSupportedImageFormats, found);
    Resolve(library, "clGetMemObjectInfo", t.clGetMemObjectInfo, found);
    Resolve(library, "clGetImageInfo", t.clGetImageInfo, found);
    Resolve(library, "clSetMemObjectDestructorCallback", t.clSetMemObjectDestructorCallback, found);
    Resolve(library, "clCreateSampler", t.clCreateSampler, found);
    Resolve(library, "clRetainSampler", t.clRetainSampler, found);
    Resolve(library, "clReleaseSampler", t.clReleaseSampler, found);
    Resolve(library, "clGetSamplerInfo", t.clGetSamplerInfo, found);
    Resolve(library, "clCreateProgramWithSource", t.clCreateProgramWithSource, found);
    Resolve(library, "clCreateProgramWithBinary", t.clCreateProgramWithBinary, found);
    Resolve(library, "clRetainProgram", t.clRetainProgram, found);
    Resolve(library, "clReleaseProgram", t.clReleaseProgram, found);
    Resolve(library, "clBuildProgram", t.clBuildProgram, found);
    Resolve(library, "clUnloadCompiler", t.clUnloadCompiler, found);
    Resolve(library, "clGetProgramInfo", t.clGetProgramInfo, found);
    Resolve(library, "clGetProgramBuildInfo", t.clGetProgramBuildInfo, found);
    Resolve(library, "clCreateKernel", t.clCreateKernel, found);
    Resolve(library, "clCreateKernelsInProgram", t.clCreateKernelsInProgram, found);
    Resolve(library, "clRetainKernel", t.clRetainKernel, found);
    Resolve(library, "clReleaseKernel", t.clReleaseKernel, found);
    Resolve(library, "clSetKernelArg", t.clSetKernelArg, found);
    Resolve(library, "clGetKernelInfo", t.clGetKernelInfo, found);
    Resolve(library, "clGetKernelWorkGroupInfo", t.clGetKernelWorkGroupInfo, found);
    Resolve(library, "clWaitForEvents", t.clWaitForEvents, found);
    Resolve(library, "clGetEventInfo", t.clGetEventInfo, found);
    Resolve(library, "clCreateUserEvent", t.clCreateUserEvent, found);
    Resolve(library, "clRetainEvent", t.clRetainEvent, found);
    Resolve(library, "clReleaseEvent", t.clReleaseEvent, found);
    Resolve(library, "clSetUserEventStatus", t.clSetUserEventStatus, found);
    Resolve(library, "clSetEventCallback", t.clSetEventCallback, found);
    Resolve(library, "clGetEventProfilingInfo", t.clGetEventProfilingInfo, found);
    Resolve(library, "clFlush", t.clFlush, found);
    Resolve(library, "clFinish", t.clFinish, found);
    Resolve(library, "clEnqueueReadBuffer", t.clEnqueueReadBuffer, found);
    Resolve(library, "clEnqueueReadBufferRect", t.clEnqueueReadBufferRect, found);
    Resolve(library, "clEnqueueWriteBuffer", t.clEnqueueWriteBuffer, found);
    Resolve(library, "clEnqueueWriteBufferRect", t.clEnqueueWriteBufferRect, found);
    Resolve(library, "clEnqueueCopyBuffer", t.clEnqueueCopyBuffer, found);
    Resolve(library, "clEnqueueCopyBufferRect", t.clEnqueueCopyBufferRect, found);
    Resolve(library, "clEnqueueReadImage", t.clEnqueueReadImage, found);
    Resolve(library, "clEnqueueWriteImage", t.clEnqueueWriteImage, found);
    Resolve(library, "clEnqueueCopyImage", t.clEnqueueCopyImage, found);
    Resolve(library, "clEnqueueCopyImageToBuffer", t.clEnqueueCopyImageToBuffer, found);
    Resolve(library, "clEnqueueCopyBufferToImage", t.clEnqueueCopyBufferToImage, found);
    Resolve(library, "clEnqueueMapBuffer", t.clEnqueueMapBuffer, found);
    Resolve(library, "clEnqueueMapImage", t.clEnqueueMapImage, found);
    Resolve(library, "clEnqueueUnmapMemObject", t.clEnqueueUnmapMemObject, found);
    Resolve(library, "clEnqueueNDRangeKernel", t.clEnqueueNDRangeKernel, found);
    Resolve(library, "clEnqueueTask", t.clEnqueueTask, found);
    Resolve(library, "clEnqueueNativeKernel", t.clEnqueueNativeKernel, found);
    Resolve(library, "clEnqueueMarker", t.clEnqueueMarker, found);
    Resolve(library, "clEnqueueWaitForEvents", t.clEnqueueWaitForEvents, found);
    Resolve(library, "clEnqueueBarrier", t.clEnqueueBarrier, found);
    Resolve(library, "clGetExtensionFunctionAddress", t.clGetExtensionFunctionAddress, found);
    g_found = found;
}

}  // namespace

const OpenClApi& GetOpenClEntryPoints() { return g_entryPoints; }

int CountOpenClEntryPoints() { return g_found; }

bool IsOpenClLibraryLoaded() { return g_library != nullptr; }

int LoadOpenCLEntryPoints(const wchar_t* libraryName)
{
    if (g_library)
        return 0;
    if (!libraryName)
        return -1;
    void* library = dlopen(WideToUtf8(libraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return -1;
    g_library = library;
    if (std::atexit(ReleaseOpenCLLibrary) != 0) {
        dlclose(library);
        g_library = nullptr;
        return -2;
    }
    ResolveAll(library, g_entryPoints);
    return 0;
}

void ReleaseOpenCLLibrary()
{
    if (!g_library)
        return;
    dlclose(g_library);
    g_library = nullptr;
}

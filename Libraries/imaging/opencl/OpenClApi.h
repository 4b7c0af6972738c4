#pragma once
// The OpenCL 1.1 entry points, resolved at run time from the system's
// OpenCL loader rather than linked, so that the program starts on machines
// without one. One process-wide table, filled once by
// LoadOpenCLEntryPoints and never cleared; a function the library does not
// export stays null, and callers treat a null slot as the function being
// absent. Loading is not locked: it happens once, in OpenCL set-up, before
// any other OpenCL use.
#include <cstddef>
#include <cstdint>

using cl_int = std::int32_t;
using cl_uint = std::uint32_t;
using cl_ulong = std::uint64_t;
using cl_bool = cl_uint;
using cl_bitfield = cl_ulong;
using cl_device_type = cl_bitfield;
using cl_command_queue_properties = cl_bitfield;
using cl_mem_flags = cl_bitfield;
using cl_map_flags = cl_bitfield;
using cl_platform_info = cl_uint;
using cl_device_info = cl_uint;
using cl_platform_id = struct _cl_platform_id*;
using cl_device_id = struct _cl_device_id*;
using cl_context = struct _cl_context*;
using cl_command_queue = struct _cl_command_queue*;
using cl_mem = struct _cl_mem*;
using cl_program = struct _cl_program*;
using cl_kernel = struct _cl_kernel*;
using cl_event = struct _cl_event*;
using cl_sampler = struct _cl_sampler*;
using cl_context_properties = std::intptr_t;
struct cl_image_format {
    cl_uint image_channel_order;
    cl_uint image_channel_data_type;
};

constexpr cl_int CL_SUCCESS = 0;
constexpr cl_platform_info CL_PLATFORM_VERSION = 0x0901;
constexpr cl_platform_info CL_PLATFORM_NAME = 0x0902;
constexpr cl_platform_info CL_PLATFORM_VENDOR = 0x0903;
constexpr cl_device_type CL_DEVICE_TYPE_CPU = 1 << 1;
constexpr cl_device_type CL_DEVICE_TYPE_GPU = 1 << 2;
constexpr cl_device_info CL_DEVICE_MAX_COMPUTE_UNITS = 0x1002;
constexpr cl_command_queue_properties CL_QUEUE_PROFILING_ENABLE = 1 << 1;

struct OpenClApi {
    using ContextNotify = void (*)(const char*, const void*, size_t, void*);
    using MemObjectNotify = void (*)(cl_mem, void*);
    using ProgramNotify = void (*)(cl_program, void*);
    using EventNotify = void (*)(cl_event, cl_int, void*);
    using NativeKernel = void (*)(void*);

    cl_int (*clGetPlatformIDs)(cl_uint, cl_platform_id*, cl_uint*) = nullptr;
    cl_int (*clGetPlatformInfo)(cl_platform_id, cl_platform_info, size_t, void*, size_t*) = nullptr;
    cl_int (*clGetDeviceIDs)(cl_platform_id, cl_device_type, cl_uint, cl_device_id*, cl_uint*) = nullptr;
    cl_int (*clGetDeviceInfo)(cl_device_id, cl_device_info, size_t, void*, size_t*) = nullptr;
    cl_context (*clCreateContext)(const cl_context_properties*, cl_uint, const cl_device_id*, ContextNotify, void*, cl_int*) = nullptr;
    cl_context (*clCreateContextFromType)(const cl_context_properties*, cl_device_type, ContextNotify, void*, cl_int*) = nullptr;
    cl_int (*clRetainContext)(cl_context) = nullptr;
    cl_int (*clReleaseContext)(cl_context) = nullptr;
    cl_int (*clGetContextInfo)(cl_context, cl_uint, size_t, void*, size_t*) = nullptr;
    cl_command_queue (*clCreateCommandQueue)(cl_context, cl_device_id, cl_command_queue_properties, cl_int*) = nullptr;
    cl_int (*clRetainCommandQueue)(cl_command_queue) = nullptr;
    cl_int (*clReleaseCommandQueue)(cl_command_queue) = nullptr;
    cl_int (*clGetCommandQueueInfo)(cl_command_queue, cl_uint, size_t, void*, size_t*) = nullptr;
    cl_mem (*clCreateBuffer)(cl_context, cl_mem_flags, size_t, void*, cl_int*) = nullptr;
    cl_mem (*clCreateSubBuffer)(cl_mem, cl_mem_flags, cl_uint, const void*, cl_int*) = nullptr;
    cl_mem (*clCreateImage2D)(cl_context, cl_mem_flags, const cl_image_format*, size_t, size_t, size_t, void*, cl_int*) = nullptr;
    cl_mem (*clCreateImage3D)(cl_context, cl_mem_flags, const cl_image_format*, size_t, size_t, size_t, size_t, size_t, void*, cl_int*) = nullptr;
    cl_int (*clRetainMemObject)(cl_mem) = nullptr;
    cl_int (*clReleaseMemObject)(cl_mem) = nullptr;
    cl_int (*clGetSupportedImageFormats)(cl_context, cl_mem_flags, cl_uint, cl_uint, cl_image_format*, cl_uint*) = nullptr;
    cl_int (*clGetMemObjectInfo)(cl_mem, cl_uint, size_t, void*, size_t*) = nullptr;
    cl_int (*clGetImageInfo)(cl_mem, cl_uint, size_t, void*, size_t*) = nullptr;
    cl_int (*clSetMemObjectDestructorCallback)(cl_mem, MemObjectNotify, void*) = nullptr;
    cl_sampler (*clCreateSampler)(cl_context, cl_bool, cl_uint, cl_uint, cl_int*) = nullptr;
    cl_int (*clRetainSampler)(cl_sampler) = nullptr;
    cl_int (*clReleaseSampler)(cl_sampler) = nullptr;
    cl_int (*clGetSamplerInfo)(cl_sampler, cl_uint, size_t, void*, size_t*) = nullptr;
    cl_program (*clCreateProgramWithSource)(cl_context, cl_uint, const char**, const size_t*, cl_int*) = nullptr;
    cl_program (*clCreateProgramWithBinary)(cl_context, cl_uint, const cl_device_id*, const size_t*, const unsigned char**, cl_int*, cl_int*) = nullptr;
    cl_int (*clRetainProgram)(cl_program) = nullptr;
    cl_int (*clReleaseProgram)(cl_program) = nullptr;
    cl_int (*clBuildProgram)(cl_program, cl_uint, const cl_device_id*, const char*, ProgramNotify, void*) = nullptr;
    cl_int (*clUnloadCompiler)() = nullptr;
    cl_int (*clGetProgramInfo)(cl_program, cl_uint, size_t, void*, size_t*) = nullptr;
    cl_int (*clGetProgramBuildInfo)(cl_program, cl_device_id, cl_uint, size_t, void*, size_t*) = nullptr;
    cl_kernel (*clCreateKernel)(cl_program, const char*, cl_int*) = nullptr;
    cl_int (*clCreateKernelsInProgram)(cl_program, cl_uint, cl_kernel*, cl_uint*) = nullptr;
    cl_int (*clRetainKernel)(cl_kernel) = nullptr;
    cl_int (*clReleaseKernel)(cl_kernel) = nullptr;
    cl_int (*clSetKernelArg)(cl_kernel, cl_uint, size_t, const void*) = nullptr;
    cl_int (*clGetKernelInfo)(cl_kernel, cl_uint, size_t, void*, size_t*) = nullptr;
    cl_int (*clGetKernelWorkGroupInfo)(cl_kernel, cl_device_id, cl_uint, size_t, void*, size_t*) = nullptr;
    cl_int (*clWaitForEvents)(cl_uint, const cl_event*) = nullptr;
    cl_int (*clGetEventInfo)(cl_event, cl_uint, size_t, void*, size_t*) = nullptr;
    cl_event (*clCreateUserEvent)(cl_context, cl_int*) = nullptr;
    cl_int (*clRetainEvent)(cl_event) = nullptr;
    cl_int (*clReleaseEvent)(cl_event) = nullptr;
    cl_int (*clSetUserEventStatus)(cl_event, cl_int) = nullptr;
    cl_int (*clSetEventCallback)(cl_event, cl_int, EventNotify, void*) = nullptr;
    cl_int (*clGetEventProfilingInfo)(cl_event, cl_uint, size_t, void*, size_t*) = nullptr;
    cl_int (*clFlush)(cl_command_queue) = nullptr;
    cl_int (*clFinish)(cl_command_queue) = nullptr;
    cl_int (*clEnqueueReadBuffer)(cl_command_queue, cl_mem, cl_bool, size_t, size_t, void*, cl_uint, const cl_event*, cl_event*) = nullptr;
    cl_int (*clEnqueueReadBufferRect)(cl_command_queue, cl_mem, cl_bool, const size_t*, const size_t*, const size_t*, size_t, size_t, size_t, size_t, void*, cl_uint, const cl_event*, cl_event*) = nullptr;
    cl_int (*clEnqueueWriteBuffer)(cl_command_queue, cl_mem, cl_bool, size_t, size_t, const void*, cl_uint, const cl_event*, cl_event*) = nullptr;
    cl_int (*clEnqueueWriteBufferRect)(cl_command_queue, cl_mem, cl_bool, const size_t*, const size_t*, const size_t*, size_t, size_t, size_t, size_t, const void*, cl_uint, const cl_event*, cl_event*) = nullptr;
    cl_int (*clEnqueueCopyBuffer)(cl_command_queue, cl_mem, cl_mem, size_t, size_t, size_t, cl_uint, const cl_event*, cl_event*) = nullptr;
    cl_int (*clEnqueueCopyBufferRect)(cl_command_queue, cl_mem, cl_mem, const size_t*, const size_t*, const size_t*, size_t, size_t, size_t, size_t, cl_uint, const cl_event*, cl_event*) = nullptr;
    cl_int (*clEnqueueReadImage)(cl_command_queue, cl_mem, cl_bool, const size_t*, const size_t*, size_t, size_t, void*, cl_uint, const cl_event*, cl_event*) = nullptr;
    cl_int (*clEnqueueWriteImage)(cl_command_queue, cl_mem, cl_bool, const size_t*, const size_t*, size_t, size_t, const void*, cl_uint, const cl_event*, cl_event*) = nullptr;
    cl_int (*clEnqueueCopyImage)(cl_command_queue, cl_mem, cl_mem, const size_t*, const size_t*, const size_t*, cl_uint, const cl_event*, cl_event*) = nullptr;
    cl_int (*clEnqueueCopyImageToBuffer)(cl_command_queue, cl_mem, cl_mem, const size_t*, const size_t*, size_t, cl_uint, const cl_event*, cl_event*) = nullptr;
    cl_int (*clEnqueueCopyBufferToImage)(cl_command_queue, cl_mem, cl_mem, size_t, const size_t*, const size_t*, cl_uint, const cl_event*, cl_event*) = nullptr;
    void* (*clEnqueueMapBuffer)(cl_command_queue, cl_mem, cl_bool, cl_map_flags, size_t, size_t, cl_uint, const cl_event*, cl_event*, cl_int*) = nullptr;
    void* (*clEnqueueMapImage)(cl_command_queue, cl_mem, cl_bool, cl_map_flags, const size_t*, const size_t*, size_t*, size_t*, cl_uint, const cl_event*, cl_event*, cl_int*) = nullptr;
    cl_int (*clEnqueueUnmapMemObject)(cl_command_queue, cl_mem, void*, cl_uint, const cl_event*, cl_event*) = nullptr;
    cl_int (*clEnqueueNDRangeKernel)(cl_command_queue, cl_kernel, cl_uint, const size_t*, const size_t*, const size_t*, cl_uint, const cl_event*, cl_event*) = nullptr;
    cl_int (*clEnqueueTask)(cl_command_queue, cl_kernel, cl_uint, const cl_event*, cl_event*) = nullptr;
    cl_int (*clEnqueueNativeKernel)(cl_command_queue, NativeKernel, void*, size_t, cl_uint, const cl_mem*, const void**, cl_uint, const cl_event*, cl_event*) = nullptr;
    cl_int (*clEnqueueMarker)(cl_command_queue, cl_event*) = nullptr;
    cl_int (*clEnqueueWaitForEvents)(cl_command_queue, cl_uint, const cl_event*) = nullptr;
    cl_int (*clEnqueueBarrier)(cl_command_queue) = nullptr;
    void* (*clGetExtensionFunctionAddress)(const char*) = nullptr;
};

// The table; all null until a load succeeds.
const OpenClApi& GetOpenClEntryPoints();
// 0 when the library is loaded (now or by an earlier call, which the table
// keeps), -1 when it cannot be loaded (a later call tries again), -2 when
// its release at exit cannot be registered (the library is freed again).
int LoadOpenCLEntryPoints(const wchar_t* libraryName);
// Registered to run at exit: frees the library; the table stays as it is
// and no OpenCL call is made once exit has begun.
void ReleaseOpenCLLibrary();
// False before a load and after the release at exit.
bool IsOpenClLibraryLoaded();
// How many of the 73 entry points the library exported.
int CountOpenClEntryPoints();

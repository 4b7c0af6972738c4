#pragma once
// The program-wide OpenCL context of the GPU filters: the runtime loaded at
// start-up, the GPU devices of one platform, one context over them, one
// command queue with profiling, the built kernel programs and a lock that
// lets one user at a time run work on the queue. Without a runtime or a GPU
// the object still exists and says so (ready 0), and users take their
// processor paths.
//
// Users read the flags and handles directly; they never change after
// set-up, except `enabled`, which the start-up and the options set.
#include "imaging/opencl/OpenClApi.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The resource that holds the kernel program's OpenCL C source.
constexpr int kOpenClSourceResourceId = 8204;
constexpr const wchar_t kOpenClSourceResourceType[] = L"OPENCL_SOURCE";

// Gives the text of a resource of the language module ("OPENCL_SOURCE" of
// the id asked for), or nothing when it is missing. The resource reader
// lives above this library, so the start-up hands it in.
using OpenClSourceLoader = std::function<std::optional<std::string>(int resourceId)>;

class COpenCLContext {
public:
    COpenCLContext() = default;
    COpenCLContext(const COpenCLContext&) = delete;
    COpenCLContext& operator=(const COpenCLContext&) = delete;
    ~COpenCLContext();

    // A built program, or null: without a ready context, for any id but 0,
    // and when the source is missing. A program whose build failed is handed
    // out uncached, so the next call builds again; users then find no
    // kernels in it and run on the processor.
    cl_program GetProgram(int id);
    // True when the lock was taken without waiting.
    bool TryLock() { return lock.try_lock(); }
    void Unlock() { lock.unlock(); }

    cl_context context = nullptr;
    cl_command_queue queue = nullptr;
    std::vector<cl_platform_id> platforms;
    std::vector<cl_device_id> devices;
    std::mutex lock;
    std::map<int, cl_program> programs;
    // Programs whose build failed: handed out once each, released with the
    // context rather than never.
    std::vector<cl_program> failedPrograms;
    OpenClSourceLoader sourceLoader;
    int ready = 0;
    std::atomic<int> enabled{0};
    int libraryLoaded = 0;
    OpenClApi api;
};

// Which device the context is made for: the last device, in platform order
// and then device order, that reports at least one compute unit; platform
// 0, device 0 when none does. `computeUnits[p][d]` is device d of platform p.
struct OpenClDeviceChoice {
    size_t platform = 0;
    size_t device = 0;
};
OpenClDeviceChoice ChooseOpenClDevice(const std::vector<std::vector<cl_uint>>& computeUnits);

// Fills a new context: loads the runtime, chooses the device, creates the
// context and the queue. Every step that fails leaves the fields null.
void SetupOpenCL(COpenCLContext& context, OpenClSourceLoader sourceLoader);
// Makes the program's context when there is none; always succeeds.
void InitOpenCL(OpenClSourceLoader sourceLoader);
// A counted reference to the program's context, or null.
std::shared_ptr<COpenCLContext> GetOpenCLContext();
// Drops the program's reference; users holding one keep the context.
void ShutdownOpenCL();

// For tests only: the runtime library to load (empty: "libOpenCL.so.1"), and
// whether processor devices count as GPUs, so that the code path runs on
// machines without a GPU.
void SetOpenClTestSettings(std::string libraryName, bool acceptProcessorDevices);

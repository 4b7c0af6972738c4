#include "imaging/opencl/OpenCLContext.h"

#include "common/diagnostics/DebugTrace.h"
#include "common/diagnostics/DeltaTimer.h"
#include "imaging/opencl/OpenClContextHolder.h"
#include "platform/CodePages.h"

#include <cstring>

namespace {

struct TestSettings {
    std::string libraryName;
    bool acceptProcessorDevices = false;
};

std::mutex g_testSettingsLock;
TestSettings g_testSettings;

TestSettings CurrentTestSettings()
{
    std::lock_guard<std::mutex> guard(g_testSettingsLock);
    return g_testSettings;
}

std::wstring PlatformText(const OpenClApi& api, cl_platform_id platform, cl_platform_info what)
{
    char text[260] = {};
    if (api.clGetPlatformInfo(platform, what, sizeof(text) - 1, text, nullptr) != CL_SUCCESS)
        text[0] = '\0';
    return AnsiToWide(text);
}

std::vector<cl_device_id> DevicesOf(const OpenClApi& api, cl_platform_id platform, cl_device_type type)
{
    cl_uint count = 0;
    if (api.clGetDeviceIDs(platform, type, 0, nullptr, &count) != CL_SUCCESS || count == 0)
        return {};
    std::vector<cl_device_id> devices(count);
    if (api.clGetDeviceIDs(platform, type, count, devices.data(), nullptr) != CL_SUCCESS)
        return {};
    return devices;
}

cl_uint ComputeUnitsOf(const OpenClApi& api, cl_device_id device)
{
    cl_uint units = 0;
    if (api.clGetDeviceInfo(device, CL_DEVICE_MAX_COMPUTE_UNITS, sizeof(units), &units, nullptr) != CL_SUCCESS)
        return 0;
    return units;
}

// The functions the context itself calls; a runtime without one of them
// counts as absent.
bool HasContextEntryPoints(const OpenClApi& api)
{
    return api.clGetPlatformIDs && api.clGetPlatformInfo && api.clGetDeviceIDs && api.clGetDeviceInfo &&
           api.clCreateContext && api.clCreateCommandQueue && api.clCreateProgramWithSource && api.clBuildProgram &&
           api.clReleaseProgram && api.clReleaseCommandQueue && api.clReleaseContext;
}

}  // namespace

OpenClDeviceChoice ChooseOpenClDevice(const std::vector<std::vector<cl_uint>>& computeUnits)
{
    OpenClDeviceChoice choice;
    for (size_t p = 0; p < computeUnits.size(); ++p) {
        for (size_t d = 0; d < computeUnits[p].size(); ++d) {
            if (computeUnits[p][d] > 0)
                choice = OpenClDeviceChoice{p, d};
        }
    }
    return choice;
}

void SetupOpenCL(COpenCLContext& context, OpenClSourceLoader sourceLoader)
{
    DeltaTimer timer(L"Setup Open CL");
    context.sourceLoader = std::move(sourceLoader);
    const TestSettings settings = CurrentTestSettings();
    const std::string library = settings.libraryName.empty() ? "libOpenCL.so.1" : settings.libraryName;
    if (LoadOpenCLEntryPoints(Utf8ToWide(library).c_str()) != 0)
        return;
    context.api = GetOpenClEntryPoints();
    context.libraryLoaded = HasContextEntryPoints(context.api) ? 1 : 0;
    if (!context.libraryLoaded)
        return;
    DebugTrace(L"Open CL Library Loaded\n");
    const OpenClApi& api = context.api;

    cl_uint platformCount = 0;
    if (api.clGetPlatformIDs(0, nullptr, &platformCount) == CL_SUCCESS && platformCount != 0) {
        context.platforms.resize(platformCount);
        if (api.clGetPlatformIDs(platformCount, context.platforms.data(), nullptr) != CL_SUCCESS)
            context.platforms.clear();
    }
    for (size_t i = 0; i < context.platforms.size(); ++i) {
        DebugTrace(L"Platform Number =  %d: %s %s %s\n", static_cast<int>(i),
                   PlatformText(api, context.platforms[i], CL_PLATFORM_VENDOR).c_str(),
                   PlatformText(api, context.platforms[i], CL_PLATFORM_NAME).c_str(),
                   PlatformText(api, context.platforms[i], CL_PLATFORM_VERSION).c_str());
    }

    const cl_device_type type =
        settings.acceptProcessorDevices ? (CL_DEVICE_TYPE_GPU | CL_DEVICE_TYPE_CPU) : CL_DEVICE_TYPE_GPU;
    std::vector<std::vector<cl_uint>> computeUnits;
    for (cl_platform_id platform : context.platforms) {
        std::vector<cl_uint> units;
        for (cl_device_id device : DevicesOf(api, platform, type))
            units.push_back(ComputeUnitsOf(api, device));
        computeUnits.push_back(std::move(units));
    }
    const OpenClDeviceChoice best = ChooseOpenClDevice(computeUnits);
    DebugTrace(L"Best Platform = %d, Best Device = %d\n", static_cast<int>(best.platform),
               static_cast<int>(best.device));
    if (context.platforms.empty())
        return;

    std::vector<cl_device_id> devices = DevicesOf(api, context.platforms[best.platform], type);
    if (devices.size() <= best.device)
        return;
    context.devices = std::move(devices);
    cl_int error = CL_SUCCESS;
    context.context = api.clCreateContext(nullptr, static_cast<cl_uint>(context.devices.size()),
                                          context.devices.data(), nullptr, nullptr, &error);
    if (error != CL_SUCCESS)
        DebugTrace(L"Error Creating the context = %d\n", error);
    if (context.context) {
        error = CL_SUCCESS;
        context.queue = api.clCreateCommandQueue(context.context, context.devices[best.device],
                                                 CL_QUEUE_PROFILING_ENABLE, &error);
        if (error != CL_SUCCESS)
            DebugTrace(L"Error Creating the command queue = %d\n", error);
    }
    context.ready = context.context && context.queue ? 1 : 0;
}

cl_program COpenCLContext::GetProgram(int id)
{
    if (!ready || !libraryLoaded)
        return nullptr;
    auto cached = programs.find(id);
    if (cached != programs.end())
        return cached->second;
    if (id != 0 || !sourceLoader)
        return nullptr;
    const std::optional<std::string> source = sourceLoader(kOpenClSourceResourceId);
    if (!source)
        return nullptr;
    const char* text = source->data();
    const size_t length = source->size();
    cl_int error = CL_SUCCESS;
    cl_program program = api.clCreateProgramWithSource(context, 1, &text, &length, &error);
    if (!program)
        return nullptr;
    error = api.clBuildProgram(program, static_cast<cl_uint>(devices.size()), devices.data(),
                               " -cl-fast-relaxed-math", nullptr, nullptr);
    if (error == CL_SUCCESS)
        programs[id] = program;
    else
        failedPrograms.push_back(program);
    return program;
}

COpenCLContext::~COpenCLContext()
{
    std::lock_guard<std::mutex> guard(lock);
    // Once exit has released the library no OpenCL call may be made.
    if (!libraryLoaded || !IsOpenClLibraryLoaded())
        return;
    for (auto& [id, program] : programs)
        api.clReleaseProgram(program);
    programs.clear();
    for (cl_program program : failedPrograms)
        api.clReleaseProgram(program);
    failedPrograms.clear();
    devices.clear();
    platforms.clear();
    if (queue)
        api.clReleaseCommandQueue(queue);
    if (context)
        api.clReleaseContext(context);
    // The runtime stays loaded: its own threads may outlive the context.
}

void InitOpenCL(OpenClSourceLoader sourceLoader)
{
    OpenClContextHolder().Create([&] {
        auto context = std::make_shared<COpenCLContext>();
        SetupOpenCL(*context, std::move(sourceLoader));
        return context;
    });
}

std::shared_ptr<COpenCLContext> GetOpenCLContext() { return OpenClContextHolder().Get(); }

void ShutdownOpenCL() { OpenClContextHolder().Release(); }

void SetOpenClTestSettings(std::string libraryName, bool acceptProcessorDevices)
{
    std::lock_guard<std::mutex> guard(g_testSettingsLock);
    g_testSettings = TestSettings{std::move(libraryName), acceptProcessorDevices};
}

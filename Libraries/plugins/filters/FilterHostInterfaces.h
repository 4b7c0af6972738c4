#pragma once
// The program's view of the filter-host library: the objects it hands out and
// the observer it calls during a run. A binding for a particular library
// implements these; the loader and the tasks use nothing else.
#include <cstdint>
#include <string>

class PSImageProvider;

class PSPlugInObject {
public:
    virtual std::int32_t GetSupportValue() = 0;

protected:
    ~PSPlugInObject() = default;
};

class PSFilter {
public:
    virtual PSPlugInObject* GetPlugIn() = 0;
    virtual std::string GetName() = 0;       // ANSI
    virtual std::string GetCategory() = 0;   // ANSI

protected:
    ~PSFilter() = default;
};

class PSCategory {
public:
    virtual PSFilter* const* GetFilters() = 0;
    virtual int GetFilterCount() = 0;

protected:
    ~PSCategory() = default;
};

class CPSObserver {
public:
    virtual ~CPSObserver() = default;
    virtual void OnStart() = 0;
    virtual std::int32_t CheckAbort(std::int16_t* status) = 0;
    virtual std::int32_t ShouldStop(std::int16_t* status) = 0;
    virtual void OnUpdate(std::int16_t* status, const void* source, std::intptr_t value) = 0;
    virtual bool IsCancelled() const = 0;
    virtual void OnProgress(std::int32_t done, std::int32_t total) = 0;
    virtual void OnFinish(std::int16_t* status, PSImageProvider* provider) = 0;
};

class PSHostInstance {
public:
    virtual void AddPlugInFolder(const std::wstring& folder, int flags) = 0;
    virtual PSCategory* const* GetCategories() = 0;
    virtual int GetCategoryCount() = 0;
    virtual void SetOptionA(int value) = 0;
    virtual void SetOptionB(int value) = 0;
    virtual bool IsModeB() = 0;
    virtual bool BeginRun(PSPlugInObject* plugIn, CPSObserver* observer) = 0;
    virtual bool PrepareFilter(PSPlugInObject* plugIn, PSFilter* filter) = 0;
    virtual std::uint16_t RunFilter(PSPlugInObject* plugIn, PSFilter* filter, PSImageProvider* provider,
                                    std::intptr_t value, CPSObserver* observer) = 0;
    virtual void FinishFilter(PSPlugInObject* plugIn, PSFilter* filter) = 0;
    virtual void EndRun(PSPlugInObject* plugIn) = 0;

protected:
    ~PSHostInstance() = default;
};

// The library's exported entries; each null when missing.
struct FilterHostEntries {
    void (*initializeKelvane)() = nullptr;
    void (*initializeSimd)() = nullptr;
    void (*uninitializeKelvane)() = nullptr;
    void (*uninitializeSimd)() = nullptr;
    PSHostInstance* (*getInstance)() = nullptr;
    std::intptr_t (*getInstructionSet)() = nullptr;
    void* (*getPropertyFactory)() = nullptr;
};

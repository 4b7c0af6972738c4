#pragma once
// One run of a filter, shared between the starter and the pool thread.
#include "plugins/filters/PSFilterRun.h"

class CPSFilterTask {
public:
    static constexpr std::uint16_t kNotBegun = 0xF800;
    static constexpr std::uint16_t kFilterThrew = 0xFC00;

    CPSFilterTask(std::intptr_t instructionSet, PSHostInstance* host, PSPlugInObject* plugIn, PSFilter* filter,
                  PSFilterRunParameters parameters);

    // Begins, prepares, runs and finishes the filter and tells the observer
    // the result, which it returns.
    std::uint16_t Run();

private:
    std::uint16_t RunPrepared(PSImageProvider* provider, CPSObserver* observer);

    std::intptr_t instructionSet_;
    PSHostInstance* host_;
    PSPlugInObject* plugIn_;
    PSFilter* filter_;
    PSFilterRunParameters parameters_;
};

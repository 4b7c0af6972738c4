#include "plugins/filters/PSFilterTask.h"

CPSFilterTask::CPSFilterTask(std::intptr_t instructionSet, PSHostInstance* host, PSPlugInObject* plugIn,
                             PSFilter* filter, PSFilterRunParameters parameters)
    : instructionSet_(instructionSet)
    , host_(host)
    , plugIn_(plugIn)
    , filter_(filter)
    , parameters_(std::move(parameters))
{
}

std::uint16_t CPSFilterTask::RunPrepared(PSImageProvider* provider, CPSObserver* observer)
{
    if (!host_->BeginRun(plugIn_, observer))
        return kNotBegun;
    std::uint16_t result = 0;
    if (host_->PrepareFilter(plugIn_, filter_)) {
        try {
            result = host_->RunFilter(plugIn_, filter_, provider, parameters_.runValue, observer);
        } catch (...) {
            result = kFilterThrew;
        }
        host_->FinishFilter(plugIn_, filter_);
    }
    host_->EndRun(plugIn_);
    return result;
}

std::uint16_t CPSFilterTask::Run()
{
    std::shared_ptr<PSImageProvider> provider;
    if (parameters_.makeProvider)
        provider = parameters_.makeProvider(parameters_);
    CPSObserver* observer = parameters_.observer.get();
    const std::uint16_t result = RunPrepared(provider.get(), observer);
    if (observer != nullptr) {
        auto status = static_cast<std::int16_t>(result);
        observer->OnFinish(&status, provider.get());
    }
    return result;
}

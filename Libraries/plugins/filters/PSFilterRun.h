#pragma once
// What the progress window hands a filter run: its window, two values, the
// three image buffers, the observer and one further value. The image data
// provider over the buffers is made by the run routine.
#include "plugins/filters/FilterHostInterfaces.h"

#include <functional>
#include <memory>

struct PSFilterRunParameters {
    void* window = nullptr;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::shared_ptr<void> images[3];
    std::shared_ptr<CPSObserver> observer;
    std::intptr_t runValue = 0;
    // Makes the image data provider over the buffers for the run.
    std::function<std::shared_ptr<PSImageProvider>(const PSFilterRunParameters&)> makeProvider;
};

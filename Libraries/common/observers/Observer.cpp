#include "common/observers/Observer.h"

BOOL Observer::IsEnabled()
{
    return TRUE;
}

BOOL Observer::update(Observable* /*subject*/, UpdateType* /*argument*/)
{
    return TRUE;
}

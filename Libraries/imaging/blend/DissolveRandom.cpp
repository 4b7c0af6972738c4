#include "imaging/blend/DissolveRandom.h"

namespace {

thread_local unsigned tState = 1;

} // namespace

void SeedDissolveRandom(unsigned seed) { tState = seed; }

int DissolveRandom()
{
    tState = tState * 214013u + 2531011u;
    return static_cast<int>((tState >> 16) & 0x7FFF);
}

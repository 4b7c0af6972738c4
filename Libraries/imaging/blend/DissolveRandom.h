#pragma once
// The pseudo-random generator of the dissolve blend mode. Stored layers and
// brush settings reproduce a dissolve only if the sequence is the one the
// program has always drawn: the C run time's linear congruential generator
// with one state per thread, starting at 1 on every new thread.

// Seeds the calling thread's generator.
void SeedDissolveRandom(unsigned seed);
// The next value of the calling thread's generator, 0 ... 32767.
int DissolveRandom();

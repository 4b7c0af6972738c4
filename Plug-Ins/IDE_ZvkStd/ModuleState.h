#pragma once
// Whether a family of the module is initialised. Init runs once per load
// under a lock; the entries only read the flag.
enum CodecFamily { kDecoderFamily = 0, kEncoderFamily = 1 };
bool ModuleInitialised(CodecFamily family);

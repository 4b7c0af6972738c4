#pragma once
// Interpolation of sampled colour tables (1 to 8 inputs, any number of
// outputs per grid node) in 16-bit fixed point or single-precision float:
// the record that describes a table and the kernel chosen for it.
//
// Grid nodes: the last input varies fastest; input k advances by
// strides[inputs - 1 - k] values; a node's outputs are consecutive.
// 16-bit values span 0 ... 65535, float ones 0.0 ... 1.0.
#include "platform/WinTypes.h"

constexpr int kLutMaxInputs = 8;
// The 4- to 8-input kernels keep two planes of outputs on the stack.
constexpr int kLutMaxPlaneOutputs = 128;
constexpr DWORD kLutFloat = 0x0001;      // float table and values
constexpr DWORD kLutTrilinear = 0x0100;  // trilinear instead of tetrahedral for three inputs

struct LutInterpParams;
// (input values, output values, record): WORD arrays, or float arrays with
// kLutFloat. Inputs are not checked: float inputs outside 0 ... 1 index
// outside the table in the kernels that do not clamp.
using LutKernel = void (*)(const void* input, void* output, const LutInterpParams* params);

struct LutInterpParams {
    DWORD flags;
    int inputs;
    int outputs;
    int gridPoints[kLutMaxInputs];
    int domain[kLutMaxInputs];   // grid points - 1
    int strides[kLutMaxInputs];
    const void* table;           // the caller's; not owned
    LutKernel kernel;
};

// One zero-filled block from the C allocator (free it with
// FreeLutInterpParams); null, with a debug trace, for more than 8 inputs or
// a combination without a kernel.
LutInterpParams* CreateLutInterpParams(int gridPoints, int inputs, int outputs, const void* table, DWORD flags);
LutInterpParams* CreateLutInterpParamsEx(const int* gridPoints, int inputs, int outputs, const void* table, DWORD flags);
void FreeLutInterpParams(LutInterpParams* params);
// Null for 0 or more than 8 inputs, and for 4 or more inputs with 128 or
// more outputs.
LutKernel SelectLutInterpolator(int inputs, int outputs, DWORD flags);

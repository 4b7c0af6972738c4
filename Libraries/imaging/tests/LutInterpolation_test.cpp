#include "imaging/lut/LutInterpolation.h"
#include "platform/DebugOutput.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A table whose every node holds its own grid position, scaled to the
// value range: interpolation through it gives back its inputs.
template <typename T>
std::vector<T> IdentityTable(int inputs, int grid, double scale)
{
    int nodes = 1;
    for (int k = 0; k < inputs; ++k)
        nodes *= grid;
    std::vector<T> table(static_cast<size_t>(nodes) * inputs);
    for (int n = 0; n < nodes; ++n) {
        int rest = n;
        for (int k = inputs - 1; k >= 0; --k) {  // the last input varies fastest
            table[static_cast<size_t>(n) * inputs + k] = static_cast<T>(scale * (rest % grid) / (grid - 1));
            rest /= grid;
        }
    }
    return table;
}

struct TraceCapture {
    TraceCapture() { zvk::platform::SetDebugOutputHook([this](const std::wstring& t) { text += t; }); }
    ~TraceCapture() { zvk::platform::SetDebugOutputHook({}); }
    std::wstring text;
};

} // namespace

TEST(LutInterpolationTest, EveryKernelGivesBackItsInputsThroughAnIdentityTable)
{
    std::mt19937 random(3);
    for (int inputs = 1; inputs <= kLutMaxInputs; ++inputs) {
        for (DWORD flags : {0u, kLutTrilinear, kLutFloat, kLutFloat | kLutTrilinear}) {
            SCOPED_TRACE(testing::Message() << inputs << " inputs, flags " << flags);
            const int grid = inputs <= 3 ? 9 : 3;
            const bool isFloat = flags & kLutFloat;
            const auto table16 = IdentityTable<WORD>(inputs, grid, 65535.0);
            const auto tableF = IdentityTable<float>(inputs, grid, 1.0);
            LutInterpParams* p = CreateLutInterpParams(grid, inputs, inputs,
                                                       isFloat ? static_cast<const void*>(tableF.data()) : table16.data(), flags);
            ASSERT_NE(p, nullptr);
            for (int trial = 0; trial < 200; ++trial) {
                WORD in16[kLutMaxInputs], out16[kLutMaxInputs];
                float inF[kLutMaxInputs], outF[kLutMaxInputs];
                for (int k = 0; k < inputs; ++k) {
                    in16[k] = trial == 0 ? 0 : trial == 1 ? 65535 : static_cast<WORD>(random());
                    inF[k] = in16[k] / 65535.0f;
                }
                if (isFloat) {
                    p->kernel(inF, outF, p);
                    for (int k = 0; k < inputs; ++k)
                        ASSERT_NEAR(outF[k], inF[k], 1e-5) << "input " << k;
                } else {
                    p->kernel(in16, out16, p);
                    for (int k = 0; k < inputs; ++k)
                        ASSERT_NEAR(out16[k], in16[k], 1) << "input " << k;
                }
            }
            FreeLutInterpParams(p);
        }
    }
}

TEST(LutInterpolationTest, EndsGiveTheFirstAndLastNodesExactly)
{
    // One input, three outputs over 5 nodes with values that are not a line.
    const WORD table[] = {7, 8, 9, 100, 200, 300, 5, 5, 5, 40000, 1, 2, 65000, 64000, 63000};
    LutInterpParams* p = CreateLutInterpParams(5, 1, 3, table, 0);
    ASSERT_NE(p, nullptr);
    WORD out[3];
    const WORD low = 0, high = 65535;
    p->kernel(&low, out, p);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[2], 9);
    p->kernel(&high, out, p);
    EXPECT_EQ(out[0], 65000);
    EXPECT_EQ(out[2], 63000);
    FreeLutInterpParams(p);
}

TEST(LutInterpolationTest, RefusedShapesTraceTheirReason)
{
    const WORD table[1] = {};
    TraceCapture trace;
    EXPECT_EQ(CreateLutInterpParams(2, 9, 3, table, 0), nullptr);
    EXPECT_NE(trace.text.find(L"Too many input channels (9 channels, max=8)"), std::wstring::npos);
    trace.text.clear();
    EXPECT_EQ(CreateLutInterpParams(2, 4, 128, table, 0), nullptr);
    EXPECT_NE(trace.text.find(L"Unsupported interpolation (4->128 channels)"), std::wstring::npos);
    EXPECT_EQ(SelectLutInterpolator(0, 3, 0), nullptr);
    EXPECT_NE(SelectLutInterpolator(3, 200, 0), nullptr);

    // The colour-cube filter's four-input table: 3 x 8 x 8 x 8 nodes of
    // three 16-bit outputs, 9216 bytes.
    const int grid[4] = {3, 8, 8, 8};
    LutInterpParams* p = CreateLutInterpParamsEx(grid, 4, 3, table, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->strides[3] * grid[0] * static_cast<int>(sizeof(WORD)), 9216);
    FreeLutInterpParams(p);
}
